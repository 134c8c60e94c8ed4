#pragma once

// What a screen reader says of each control: accessible names and
// descriptions in Russian, found by the controls' object names. Each window
// calls its function last in its constructor, once every control exists.

namespace tarvelo::ui {

class MainWindow;
class HelpWindow;
class SiteWindow;
class AboutWindow;

void describeMainWindow(MainWindow& mainWindow);
void describeHelpWindow(HelpWindow& window);
void describeSiteWindow(SiteWindow& window);
void describeAboutWindow(AboutWindow& window);

}  // namespace tarvelo::ui
