#pragma once

// What the library's stages show and do when no meeting is open: the
// signed-out stage's count of meetings recorded while nobody was signed in,
// its sign-in (held back while one runs, its failure shown; none, and a note
// that says why, where the installation can never sign in), and the empty
// stage's texts and "record now", which records the meeting the watcher
// suggests when there is one. The stage itself is chosen by the library's
// view model. Main thread only.

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class HomeEnvironment;
class LibraryViewModel;

class LibraryStagesModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    // Empty when no meeting recorded while signed out waits.
    Q_PROPERTY(QString unownedText READ unownedText NOTIFY unownedChanged)
    Q_PROPERTY(bool canSignIn READ canSignIn NOTIFY signInChanged)
    // False where this installation can never sign in: no sign-in is offered.
    Q_PROPERTY(bool showsSignIn READ showsSignIn CONSTANT)
    // The signed-out stage's title: the invitation to connect, or, where no
    // account can ever be connected, that sign-in is not available.
    Q_PROPERTY(QString signedOutTitle READ signedOutTitle CONSTANT)
    // What the signed-out stage says under its title.
    Q_PROPERTY(QString signedOutBody READ signedOutBody CONSTANT)
    // Empty without a failure.
    Q_PROPERTY(QString signInError READ signInError NOTIFY signInChanged)
    Q_PROPERTY(bool canRecordNow READ canRecordNow NOTIFY recordingChanged)
    Q_PROPERTY(QString howToText READ howToText CONSTANT)
    Q_PROPERTY(QString recordHelp READ recordHelp CONSTANT)

public:
    LibraryStagesModel(HomeEnvironment& environment, LibraryViewModel& library, QObject* parent = nullptr);

    QString unownedText() const;
    bool canSignIn() const;
    bool showsSignIn() const;
    QString signedOutTitle() const;
    QString signedOutBody() const;
    QString signInError() const;
    bool canRecordNow() const;
    QString howToText() const;
    QString recordHelp() const;

    Q_INVOKABLE void signIn();
    // Starts a recording, for the watcher's suggested meeting when there is
    // one, which is then no longer suggested.
    Q_INVOKABLE void recordNow();

signals:
    void unownedChanged();
    void signInChanged();
    void recordingChanged();

private:
    HomeEnvironment& environment_;
    LibraryViewModel& library_;
};

} // namespace talvo::desk
