#pragma once

// A question the onboarding asks over its own page, in its own look, where
// the desktop's dialog would come up light and small over the dark window
// (the calendar's consent): a title, a message and buttons, the first of
// them the default. ask() shows it and runs a nested event loop until it is
// answered, as a modal dialog does, so timers, socket notifiers and the
// termination signal keep being served meanwhile. Main thread only.

#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

class QEventLoop;

namespace talvo::desk {

class OnboardingQuestion final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding's view model")
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QStringList buttons READ buttons NOTIFY changed)
    Q_PROPERTY(bool critical READ isCritical NOTIFY changed)
public:
    explicit OnboardingQuestion(QObject* parent) : QObject(parent) {}
    ~OnboardingQuestion() override;

    // The index of the chosen button (0 for the first), or -1 when the
    // question was dismissed: Escape, the window closed, or a question
    // already being asked.
    int ask(const QString& title, const QString& message, const QStringList& buttons, bool critical = false);

    bool isAsking() const { return loop_ != nullptr; }
    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList buttons() const { return buttons_; }
    bool isCritical() const { return critical_; }

    // An index out of the buttons' range dismisses; only the first answer to
    // a question counts.
    Q_INVOKABLE void answer(int index);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    QString title_;
    QString message_;
    QStringList buttons_;
    bool critical_ = false;
    int answer_ = -1;
    // The first answer holds: a second click before the loop ends changes nothing.
    bool answered_ = false;
    QEventLoop* loop_ = nullptr;
};

} // namespace talvo::desk
