#pragma once

// The cells of a figure whose digits roll when it changes (a KPI value).
// Each character is a cell; digits sit in cells of one fixed width (the
// widest digit of the font), so the figure does not change width while its
// digits change, and other characters keep their own width. Cells are
// matched from the end: going from "9" to "10" changes the last cell and
// adds one in front, marked `entering` so that it rolls in. Main thread only.

#include <QAbstractListModel>
#include <QFont>
#include <QtQmlIntegration>

namespace talvo::designkit {

class DigitRollModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    // The width of all the cells together.
    Q_PROPERTY(double width READ width NOTIFY widthChanged)
public:
    enum Role { CharacterRole = Qt::UserRole + 1, DigitRole, CellWidthRole, EnteringRole, FontRole };

    explicit DigitRollModel(QObject* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    double width() const;
    double digitCellWidth() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void textChanged();
    void fontChanged();
    void widthChanged();

private:
    struct Cell {
        QString character; // one grapheme
        bool entering = false;
    };
    static QList<QString> split(const QString& text);
    double cellWidth(const Cell& cell) const;

    QString text_;
    QFont font_;
    QList<Cell> cells_;
    bool filled_ = false;
};

} // namespace talvo::designkit
