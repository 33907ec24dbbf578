#pragma once

// Which stored meeting the library window shows and whether its account
// panel is open. It lives outside the window, for the life of the process,
// so that every part of the app can steer the library: the tray opens a
// recent meeting by setting its id, the detail and recovery views go back to
// the library's home by clearing it, a trash of the shown meeting clears it,
// a click on a row sets it. The id is not checked against the store: one
// whose meeting no longer exists selects nothing. Assigning the value a
// field already holds notifies nobody. Main thread only.

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class LibraryNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one instance, made by the environment")
    // Empty while the library shows its home.
    Q_PROPERTY(QString selectedMeetingID READ selectedMeetingIDText WRITE setSelectedMeetingIDText NOTIFY
                   selectedMeetingIDChanged)
    Q_PROPERTY(
        bool isAccountPresented READ isAccountPresented WRITE setAccountPresented NOTIFY isAccountPresentedChanged)

public:
    explicit LibraryNavigation(QObject* parent = nullptr);

    const std::optional<QString>& selectedMeetingID() const { return selectedMeetingID_; }
    void setSelectedMeetingID(const std::optional<QString>& id);
    Q_INVOKABLE void clearSelection() { setSelectedMeetingID(std::nullopt); }

    bool isAccountPresented() const { return isAccountPresented_; }
    void setAccountPresented(bool presented);

signals:
    void selectedMeetingIDChanged();
    void isAccountPresentedChanged();

private:
    QString selectedMeetingIDText() const { return selectedMeetingID_.value_or(QString()); }
    // From QML an empty text is no selection.
    void setSelectedMeetingIDText(const QString& id);

    std::optional<QString> selectedMeetingID_;
    bool isAccountPresented_ = false;
};

} // namespace talvo::desk
