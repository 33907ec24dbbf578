#pragma once

// A stand-in for the desktop's file manager (org.freedesktop.FileManager1)
// on a private bus: it notes the addresses it was asked to show.

#include <QObject>
#include <QStringList>

class RecoveryFakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&) { shown.append(uris); }
    void ShowFolders(const QStringList&, const QString&) {}
};
