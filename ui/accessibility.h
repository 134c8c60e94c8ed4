#pragma once

// What a screen reader says of each control: accessible names and
// descriptions in Russian, found by the controls' object names. Each window
// calls its function last in its constructor, once every control exists.

namespace tarvelo::ui {

class Form1;
class Form3;
class Form4;
class Form5;

void describeForm1(Form1& form1);
void describeForm3(Form3& window);
void describeForm4(Form4& window);
void describeForm5(Form5& window);

}  // namespace tarvelo::ui
