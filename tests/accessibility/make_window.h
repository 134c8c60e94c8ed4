#pragma once

// Builds one of the program's windows by its object name, as the program
// builds it.

#include <QByteArray>
#include <QWidget>

#include <memory>

#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

namespace tarvelo::uitest {

inline std::unique_ptr<QWidget> makeWindow(const QByteArray& name)
{
    if (name == "Form1") {
        return std::make_unique<ui::Form1>();
    }
    if (name == "Form3") {
        return std::make_unique<ui::Form3>();
    }
    if (name == "Form4") {
        return std::make_unique<ui::Form4>();
    }
    return std::make_unique<ui::Form5>();
}

}  // namespace tarvelo::uitest
