// Copies the compiled-in content into the tables the window owns.
#include "content/content_tables.h"

#include "app/form1.h"
#include "content/proverb_data.h"
#include "content/puzzle_data.h"

namespace porumea {

void LoadContentTables(Form1& form) {
  form.ProverbTexts.resize(proverbCount);
  form.ProverbReadings.resize(proverbCount);
  form.ProverbExplanations.resize(proverbCount);
  for (int i = 0; i < proverbCount; ++i) form.ProverbTexts[i] = builtInProverbs[i].text;
  for (int i = 0; i < proverbCount; ++i) form.ProverbReadings[i] = builtInProverbs[i].reading;
  for (int i = 0; i < proverbCount; ++i) form.ProverbExplanations[i] = builtInProverbs[i].explanation;

  form.ProblemGivens.resize(problemCount);
  form.ProblemAnswers.resize(problemCount);
  for (int n = 0; n < problemCount; ++n) {
    for (int c = 0; c < cellCount; ++c) form.ProblemGivens[n][c] = builtInPuzzles[n].givens[c];
  }
  for (int n = 0; n < problemCount; ++n) {
    for (int c = 0; c < cellCount; ++c) form.ProblemAnswers[n][c] = builtInPuzzles[n].answer[c];
  }
}

}  // namespace porumea
