/*
 * Presents a text as a list of cells, one per visible character, for a view that animates figures
 * as they change. setText() lines the old and new text up at their right ends, so rows come and go
 * at the front and the rest change in place. Widths are not stored: cellWidth() and width()
 * measure with the current font when asked, which is why both setters announce a new width.
 */
#include "DesignKit/DigitRollModel.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace talvo::designkit {

namespace {

// Counts UTF-16 units, so a digit joined by a combining mark is not a digit here and gets its own
// measured width.
bool isDigit(const QString& character) { return character.size() == 1 && character.front().isDigit(); }

} // namespace

DigitRollModel::DigitRollModel(QObject* parent) : QAbstractListModel(parent) {}

QList<QString> DigitRollModel::split(const QString& text)
{
    QList<QString> characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Cutting at grapheme boundaries keeps a letter and its combining accent in one cell. Empty
    // text has no further boundary, so the list stays empty.
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        characters.append(text.mid(start, end - start));
        start = end;
    }
    return characters;
}

void DigitRollModel::setText(const QString& text)
{
    if (text == text_)
        return;
    const QList<QString> characters = split(text);
    const qsizetype oldCount = cells_.size();
    const qsizetype newCount = characters.size();
    // Cells that appear after the first figure roll in; the first figure
    // simply stands.
    const bool entering = filled_;

    // From "9:59" to "10:00" one row is inserted at the front for the "1"; then the "9", "5" and
    // "9" become "0" in place and the ":" is left alone. On the way back row 0 is removed first.
    // The row numbers passed to begin...Rows are inclusive, hence the - 1.
    if (newCount < oldCount) {
        beginRemoveRows({}, 0, int(oldCount - newCount - 1));
        cells_.remove(0, oldCount - newCount);
        endRemoveRows();
    } else if (newCount > oldCount) {
        beginInsertRows({}, 0, int(newCount - oldCount - 1));
        for (qsizetype index = 0; index < newCount - oldCount; ++index)
            cells_.insert(index, Cell{characters[index], entering});
        endInsertRows();
    }
    // The cells both figures share, matched from the end.
    const qsizetype shared = std::min(oldCount, newCount);
    // By now the model has newCount rows, so the same row number fits both `cells_` and
    // `characters`. Unchanged cells send no signal, which keeps them still in the view.
    for (qsizetype offset = 0; offset < shared; ++offset) {
        const qsizetype row = newCount - shared + offset;
        Cell& cell = cells_[row];
        if (cell.character == characters[row])
            continue;
        cell.character = characters[row];
        // The flag describes a cell that has just been inserted; one whose character changes in
        // place no longer counts as such.
        cell.entering = false;
        const QModelIndex changed = index(int(row));
        emit dataChanged(changed, changed, {CharacterRole, DigitRole, CellWidthRole});
    }
    text_ = text;
    // Stays true once any text has been shown: after "5" and then an empty text, a following "7"
    // enters as a new cell.
    filled_ = filled_ || !text.isEmpty();
    emit textChanged();
    emit widthChanged();
}

void DigitRollModel::setFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    // An empty model has no first or last row to build the range from.
    if (!cells_.isEmpty())
        emit dataChanged(index(0), index(int(cells_.size() - 1)), {CellWidthRole, FontRole});
    emit fontChanged();
    emit widthChanged();
}

// Every digit cell gets the width of the widest digit, so a change from 1 to 8 does not shift its
// neighbours, even in a font whose digits differ in width.
double DigitRollModel::digitCellWidth() const
{
    const QFontMetricsF metrics(font_);
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

double DigitRollModel::cellWidth(const Cell& cell) const
{
    if (isDigit(cell.character))
        return digitCellWidth();
    return QFontMetricsF(font_).horizontalAdvance(cell.character);
}

double DigitRollModel::width() const
{
    double total = 0;
    for (const Cell& cell : cells_)
        total += cellWidth(cell);
    return total;
}

// A flat list: only the invisible root has rows, as Qt's item models require.
int DigitRollModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cells_.size()); }

QVariant DigitRollModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= cells_.size())
        return {};
    const Cell& cell = cells_[index.row()];
    switch (role) {
    case CharacterRole:
        return cell.character;
    case DigitRole:
        return isDigit(cell.character);
    case CellWidthRole:
        return cellWidth(cell);
    case EnteringRole:
        return cell.entering;
    case FontRole:
        return font_;
    default:
        return {};
    }
}

QHash<int, QByteArray> DigitRollModel::roleNames() const
{
    return {{CharacterRole, "character"},
            {DigitRole, "digit"},
            {CellWidthRole, "cellWidth"},
            {EnteringRole, "entering"},
            {FontRole, "font"}};
}

} // namespace talvo::designkit
