// The view is on exactly while the play cell Label19(1) is hidden; nothing else is consulted.
#include "board/answer_view.h"

#include "app/form1.h"
#include "board/placement.h"

namespace porumea {

void onCommand2Click(Form1& form) {
  const bool viewOn = !form.Label19[1].visible();
  for (auto& cell : form.Label19) cell.setVisible(viewOn);
  for (auto& cell : form.Label18) cell.setVisible(!viewOn);
  soundBeep(form);
  countMiss(form);
}

}  // namespace porumea
