#pragma once

// Accent folding shared by the rules that compare or derive names: the text
// decomposed, its non-spacing marks dropped and composed again, so "Città"
// becomes "Citta" the same way in every locale. Letter case is kept.

#include <QString>

namespace talvo::models {

QString withoutDiacritics(const QString& text);

} // namespace talvo::models
