#include "ui/application.h"

// The program takes no arguments: only its name reaches the toolkit.
int main(int /*argc*/, char** argv)
{
    return tarvelo::ui::runProgram(argv[0]);
}
