// Prints, as JSON, the lines the desktop window draws for every text each of its labels can show, and how far each
// box condenses every number it can show: what the page must render alike (tests/web/lines.test.mjs). Run on the
// offscreen platform at the scale factor to compare (QT_SCALE_FACTOR).
#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <string>
#include <vector>

#include "app/form1.h"
#include "content/content_tables.h"
#include "counting_beep.h"
#include "qtview/caption_label.h"
#include "qtview/form_view.h"
#include "qtview/fonts.h"
#include "shown_texts.h"
#include "text/json_text.h"

namespace porumea {
namespace {

// The texts each control can show; members of an array that are seen alike show a text alike, so one of each.
std::vector<std::pair<Control*, shown::Texts>> everyShowing(Form1& form) {
  using namespace shown;
  std::vector<std::pair<Control*, Texts>> all;
  const auto each = [&](auto& members, const Texts& texts) {
    std::vector<PixelRect> kinds;
    for (Control& c : members) {
      const PixelRect seen = form.seenPart(c);
      if (std::find(kinds.begin(), kinds.end(), seen) != kinds.end()) continue;
      kinds.push_back(seen);
      all.emplace_back(&c, texts);
    }
  };
  const Texts symbolTexts = symbols(form);
  each(form.Label16, symbolTexts);
  each(form.Label18, symbolTexts);
  each(form.Label19, symbolTexts);
  all.emplace_back(&form.Label17, symbolTexts);
  all.emplace_back(&form.Label3, messages(form));
  all.emplace_back(&form.Label20, readings(form));
  all.emplace_back(&form.Label21, explanations(form));
  all.emplace_back(&form.Label2, proverbCaptions(form));
  all.emplace_back(&form.Text1, problemNumbers(form));
  all.emplace_back(&form.Text2, everyMissCount());
  all.emplace_back(&form.Text3, clockTexts(form));
  all.emplace_back(&form.Text5, symbolSets(form));
  // Every other label shows its start-up caption for good.
  for (Control* c : form.controls()) {
    if (c->kind() != ControlKind::Label || c->caption().empty()) continue;
    const bool listed = std::any_of(all.begin(), all.end(), [&](const auto& s) { return s.first == c; });
    const bool member = form.tileIndex(*c) || form.playCellIndex(*c) || form.answerCellIndex(*c);
    if (!listed && !member) all.emplace_back(c, Texts{c->caption()});
  }
  return all;
}

}  // namespace
}  // namespace porumea

int main(int argc, char** argv) {
  using namespace porumea;
  QApplication app(argc, argv);
  Form1 form;
  LoadContentTables(form);
  CountingBeep beep;
  FormView view(form, beep);
  view.driveClockByHand();
  const auto controls = form.controls();
  if (argc > 2 && std::string(argv[1]) == "--measure") {
    for (Control* c : controls) {
      if (c->name() != argv[2]) continue;
      const CaptionMeasure m = measureCaption(QString::fromStdU16String(c->caption()), view.widgetOf(*c)->font());
      std::printf("em %g ascent %g descent %g\n", m.face.em, m.face.ascent, m.face.descent);
      if (auto* box = qobject_cast<QLineEdit*>(view.widgetOf(*c))) std::printf("room %g\n", textRoom(*box));
      for (const MeasuredCharacter& ch : m.characters)
        std::printf("%04x %g ink %g %g %g %g\n", unsigned(ch.first), ch.advance, ch.inkLeft, ch.inkRight, ch.inkTop, ch.inkBottom);
      return 0;
    }
  }
  std::string json = "{\"scale\": " + std::to_string(view.devicePixelRatioF()) + ",\n\"labels\": [";
  std::string boxes = "\"boxes\": [";
  const char* labelSeparator = "\n";
  const char* boxSeparator = "\n";
  for (auto& [control, texts] : everyShowing(form)) {
    const auto position = std::find(controls.begin(), controls.end(), control) - controls.begin();
    QWidget* widget = view.widgetOf(*control);
    for (const std::u16string& text : texts) {
      control->setCaption(text);
      view.sync();
      const std::string head = "{\"position\": " + std::to_string(position) + ", \"text\": " + jsonString(text);
      if (auto* label = qobject_cast<CaptionLabel*>(widget)) {
        std::string lines;
        int shownLines = 0;
        for (const CaptionLabel::Line& line : label->captionLines()) {
          lines += (lines.empty() ? "" : ", ") + jsonString(text.substr(line.start, line.length));
          shownLines += line.shown;
        }
        json += labelSeparator + head + ", \"lines\": [" + lines + "], \"shown\": " + std::to_string(shownLines) + "}";
        labelSeparator = ",\n";
      } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        const int stretch = box->font().stretch();
        const double condensing = stretch == 0 ? 1 : stretch / 100.0;
        boxes += boxSeparator + head + ", \"condensing\": " + std::to_string(condensing) + "}";
        boxSeparator = ",\n";
      }
    }
  }
  json += "],\n" + boxes + "]}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
