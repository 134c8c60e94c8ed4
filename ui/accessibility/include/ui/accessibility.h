#pragma once

// What a screen reader hears that the layout tables cannot say: the names
// that depend on the symptoms, the illnesses, the results or the build
// settings, the menus', the headings that label controls, and the
// interfaces that Qt lacks (a check box that clicks, a link that presses).
// The fixed accessible names and descriptions are in each window's layout
// table. Each window calls its function last in its constructor, once every
// control exists.

#include <span>
#include <string_view>

class QListWidget;
class QPlainTextEdit;

namespace tarvelo::ui {

class MainWindow;
class HelpWindow;
class SiteWindow;
class AboutWindow;

void describeMainWindow(MainWindow& mainWindow);
// A description pane, built after its window: named for its illness.
void describeDescriptionPane(QPlainTextEdit& pane, std::string_view entry);
// The result list says what it holds: before «показать», what it is for;
// after, what was found, or that nothing was.
void describeResults(QListWidget& list, std::span<const std::string_view> results, bool shown);
// Tells a screen reader what «показать» found. Qt 6.8 sends an announcement;
// before it, the focus coming to the list has its description read.
void announceResults(QListWidget& list, std::span<const std::string_view> results);
void describeHelpWindow(HelpWindow& window);
void describeSiteWindow(SiteWindow& window);
void describeAboutWindow(AboutWindow& window);

}  // namespace tarvelo::ui
