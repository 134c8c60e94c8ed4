#pragma once

// The long texts, compiled in from the .txt files of texts/: UTF-8
// with CR LF line breaks, exactly the bytes that the program shows. Each
// texts/NAME.txt is tarvelo::texts::NAME (a std::string_view); the build
// declares them all from the files it finds, so that a new text needs no
// edit here. Among them: each description that DescriptionTable names (ari
// is the acute respiratory infection's), and help.

#include "texts/declarations.h"  // IWYU pragma: export
