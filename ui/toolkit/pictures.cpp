#include "ui/pictures.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The XPM files are C++ source, drawn by tools/draw_icons.py, and decoded
// here when the program is compiled: the window icons cost no parsing and
// no image plug-in at start-up.
// NOLINTBEGIN: the arrays are XPM's own C form.
#include "icons/about.xpm"
#include "icons/about@2x.xpm"
#include "icons/hand.xpm"
#include "icons/hand@2x.xpm"
#include "icons/help.xpm"
#include "icons/help@2x.xpm"
#include "icons/info.xpm"
#include "icons/info@2x.xpm"
#include "icons/site.xpm"
#include "icons/site@2x.xpm"
#include "icons/tarvelo.xpm"
#include "icons/tarvelo@2x.xpm"
// NOLINTEND

namespace tarvelo::ui {
namespace {

constexpr int SingleSize = 32;
constexpr int TwiceSize = 64;

template <int Size> using Pixels = std::array<std::uint32_t, static_cast<std::size_t>(Size) * Size>;

constexpr int parseNumber(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    int value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

constexpr std::uint32_t hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return static_cast<std::uint32_t>(digit - '0');
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<std::uint32_t>(digit - 'A' + 10);
    }
    return static_cast<std::uint32_t>(digit - 'a' + 10);
}

// An XPM of one character a pixel, its colours "#RRGGBB" or "None", as
// ARGB32 pixels. A malformed picture fails the build, since a constant
// expression cannot run into undefined behaviour.
// NOLINTNEXTLINE(modernize-avoid-c-arrays): an XPM picture is a C array of its lines.
template <int Size, std::size_t Lines> constexpr Pixels<Size> decodeXpm(const char* const (&xpm)[Lines])
{
    const std::string_view header = xpm[0];
    std::size_t at = 0;
    const int width = parseNumber(header, at);
    const int height = parseNumber(header, at);
    const int colours = parseNumber(header, at);
    const int perPixel = parseNumber(header, at);
    if (width != Size || height != Size || perPixel != 1 || Lines < static_cast<std::size_t>(colours) + Size + 1) {
        throw "not an XPM of this size with one character a pixel";
    }
    std::array<std::uint32_t, 256> colourOf{};
    for (int c = 1; c <= colours; ++c) {
        const std::string_view line = xpm[c];
        const auto key = static_cast<unsigned char>(line[0]);
        const std::string_view value = line.substr(line.rfind(' ') + 1);
        std::uint32_t argb = 0;  // "None": transparent
        if (value.size() == 7 && value[0] == '#') {
            argb = 0xFF000000U;
            for (std::size_t i = 1; i < 7; ++i) {
                argb |= hexDigit(value[i]) << (4 * (6 - i));
            }
        }
        colourOf[key] = argb;
    }
    Pixels<Size> pixels{};
    for (int y = 0; y < Size; ++y) {
        const std::string_view row = xpm[1 + colours + y];
        for (int x = 0; x < Size; ++x) {
            const auto column = static_cast<std::size_t>(x);
            pixels[static_cast<std::size_t>(y) * Size + column] = colourOf[static_cast<unsigned char>(row[column])];
        }
    }
    return pixels;
}

struct Decoded {
    const std::uint32_t* single;
    const std::uint32_t* twice;
};

template <const auto& Single, const auto& Twice> Decoded decoded()
{
    static constexpr Pixels<SingleSize> single = decodeXpm<SingleSize>(Single);
    static constexpr Pixels<TwiceSize> twice = decodeXpm<TwiceSize>(Twice);
    return {single.data(), twice.data()};
}

Decoded picturePixels(Picture picture)
{
    switch (picture) {
    case Picture::Program:
        return decoded<tarvelo_xpm, tarvelo_2x_xpm>();
    case Picture::Help:
        return decoded<help_xpm, help_2x_xpm>();
    case Picture::Site:
        return decoded<site_xpm, site_2x_xpm>();
    case Picture::About:
        return decoded<about_xpm, about_2x_xpm>();
    case Picture::Info:
        return decoded<info_xpm, info_2x_xpm>();
    case Picture::Hand:
        break;
    }
    return decoded<hand_xpm, hand_2x_xpm>();
}

QPixmap pixmapOf(const std::uint32_t* pixels, int size)
{
    // The image only borrows the compiled-in pixels; the pixmap copies them.
    const QImage image(reinterpret_cast<const uchar*>(pixels), size, size, qsizetype{size} * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon pictureIcon(Picture picture)
{
    const Decoded pixels = picturePixels(picture);
    QIcon icon;
    icon.addPixmap(pixmapOf(pixels.single, SingleSize));
    icon.addPixmap(pixmapOf(pixels.twice, TwiceSize));
    return icon;
}

QPixmap picturePixmap(Picture picture, qreal devicePixelRatio)
{
    const Decoded pixels = picturePixels(picture);
    if (devicePixelRatio >= 2) {
        QPixmap pixmap = pixmapOf(pixels.twice, TwiceSize);
        pixmap.setDevicePixelRatio(2);
        return pixmap;
    }
    return pixmapOf(pixels.single, SingleSize);
}

}  // namespace tarvelo::ui
