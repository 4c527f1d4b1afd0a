// The worksheet's controls, by the window's own members.
#include "app/worksheet.h"

#include "app/form1.h"

namespace porumea {

bool isOnWorksheet(const Form1& form, const Control& control) {
  if (form.playCellIndex(control) || form.answerCellIndex(control) || form.tileIndex(control)) return true;
  if (control.role() == ControlRole::Separator) return true;
  return &control == &form.Label2 || &control == &form.Label20 || &control == &form.Label21;
}

}  // namespace porumea
