// Japanese names and values of the window's controls for screen readers, kept in step with Form1.
#pragma once

#include <QString>

#include "app/form1.h"

class QWidget;

namespace porumea {

class FormView;

// What a screen reader announces for a control as the model stands: the name says what it is ("3行5列",
// "問題番号"), the value what it holds now ("空き", a symbol, a panel's text); controls without one give "".
QString accessibleNameOf(const Form1& form, const Control& control);
QString accessibleValueOf(const Form1& form, const Control& control);

// Brings the widget of `control` in step with the model and tells assistive technology what changed. A change of
// the selected symbol also refreshes the tiles, whose values depend on it. The first call makes Qt's accessibility
// ask this module about the window's labels.
void updateAccessibility(const FormView& view, const Form1& form, const Control& control, QWidget* widget);

}  // namespace porumea
