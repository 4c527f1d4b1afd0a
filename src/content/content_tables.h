// Filling the window's content tables from the built-in puzzle bank and proverb collection.
#pragma once

namespace porumea {

class Form1;

// Fills the proverb tables, then the givens and answers of problems 1 to 300; every call writes the same values.
void LoadContentTables(Form1& form);

}  // namespace porumea
