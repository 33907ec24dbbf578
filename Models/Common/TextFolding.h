#pragma once

// Accents (and, where asked, case) folded the same way in every locale, for
// rules that compare or derive names and must let "Città", "CITTA" and
// "città" meet: the text decomposed, its non-spacing marks dropped and
// composed again.

#include <QByteArray>
#include <QString>

namespace talvo::models {

// "Città" becomes "Citta"; letter case is kept.
QString withoutDiacritics(const QString& text);

// Accents dropped as above and the case folded too.
QString foldedCaseAndAccents(const QString& text);

// foldedCaseAndAccents as UTF-8, the form searches compare and the store's
// search index holds: equal to the whole text folded, made far faster for
// the long, mostly ASCII texts of transcripts.
QByteArray foldedForSearch(const QString& text);

} // namespace talvo::models
