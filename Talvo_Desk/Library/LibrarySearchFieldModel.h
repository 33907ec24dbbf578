#pragma once

// The library's search field: the text typed, whether it takes typing yet
// (not before the sign-in is known), the keys that put the keyboard in it.
// The text and the search it runs are the library's; this model tells its
// field only when one of its own values reads differently. Main thread only.

#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class LibraryViewModel;

class LibrarySearchFieldModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window's model")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    Q_PROPERTY(QString shortcutText READ shortcutText CONSTANT)

public:
    // The library must outlive the model.
    explicit LibrarySearchFieldModel(LibraryViewModel& library, QObject* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool isEnabled() const;
    // The keys that put the keyboard in the field, as this desktop writes them.
    static QString shortcutText();

    Q_INVOKABLE void clear();
    // Puts the keyboard in the field (Ctrl+F, the palette).
    Q_INVOKABLE void focus() { emit focusRequested(); }

    // Signals `changed` when a value reads differently than at the last
    // refresh; `quietly` only takes the values in (the library's first read,
    // which nobody may be told of).
    void refresh(bool quietly = false);

signals:
    void changed();
    void focusRequested();

private:
    LibraryViewModel& library_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
