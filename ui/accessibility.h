#pragma once

// What a screen reader says of each control: accessible names and
// descriptions in Russian, found by the controls' object names. Each window
// calls its function last in its constructor, once every control exists.

#include <string_view>

class QPlainTextEdit;

namespace tarvelo::ui {

class MainWindow;
class HelpWindow;
class SiteWindow;
class AboutWindow;

void describeMainWindow(MainWindow& mainWindow);
// A description pane, built after its window: named for its illness.
void describeDescriptionPane(QPlainTextEdit& pane, std::string_view entry, bool hasToolTip);
void describeHelpWindow(HelpWindow& window);
void describeSiteWindow(SiteWindow& window);
void describeAboutWindow(AboutWindow& window);

}  // namespace tarvelo::ui
