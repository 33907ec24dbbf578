#pragma once

// The note template picker of the tray window, idle and recording: the
// templates in their order, the one chosen and its description, and the
// choice, which binds to the next meeting or to the running one. Follows the
// template list the environment has at each showing. Signals only when a
// value reads differently. Main thread only.

#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace talvo::desk {

class MenuBarEnvironment;
class NoteTemplateList;

class MenuBarTemplatesModel final : public talvo::desk::MenuBarPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    Q_PROPERTY(bool showsTemplatePicker READ showsTemplatePicker NOTIFY changed)
    // Each entry {key, name, description}.
    Q_PROPERTY(QVariantList templateOptions READ templateOptions NOTIFY changed)
    Q_PROPERTY(QString selectedTemplateKey READ selectedTemplateKey NOTIFY changed)
    Q_PROPERTY(QString selectedTemplateName READ selectedTemplateName NOTIFY changed)
    Q_PROPERTY(QString templateHelp READ templateHelp NOTIFY changed)

public:
    // `forRunningMeeting` says whether the window shows the running
    // recording, whose template the picker then binds to. The environment
    // must outlive the model.
    MenuBarTemplatesModel(MenuBarEnvironment& environment, std::function<bool()> forRunningMeeting,
                          QObject* parent = nullptr);

    // Follows the environment's list from now on, when it is another.
    void followList();

    bool showsTemplatePicker() const;
    QVariantList templateOptions() const;
    // Idle: the pending key; recording: the running meeting's. Empty for none.
    QString selectedTemplateKey() const;
    QString selectedTemplateName() const;
    QString templateHelp() const;
    // An empty key is "no template".
    Q_INVOKABLE void chooseTemplate(const QString& key);

private:
    std::optional<QString> selectedTemplate() const;

    std::function<bool()> forRunningMeeting_;
    NoteTemplateList* followed_ = nullptr;
};

} // namespace talvo::desk
