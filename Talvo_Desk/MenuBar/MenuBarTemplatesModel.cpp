/*
 * Offers the environment's note templates and routes a choice to one of two keys: the running
 * meeting's or the pending one. The callback given at construction decides which, and it is asked
 * anew at each read and each choice, so the picker changes its target as the window changes
 * section. followList() ties refresh() to the current list's change signal and must be called
 * again when the environment may hold another list.
 */
#include "Talvo_Desk/MenuBar/MenuBarTemplatesModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

#include <QVariantMap>

namespace talvo::desk {

MenuBarTemplatesModel::MenuBarTemplatesModel(MenuBarEnvironment& environment, std::function<bool()> forRunningMeeting,
                                             QObject* parent)
    : MenuBarPartModel(environment, parent), forRunningMeeting_(std::move(forRunningMeeting))
{
    followList();
    takeFirstLook();
}

void MenuBarTemplatesModel::followList()
{
    NoteTemplateList* list = environment_.templates();
    // Connecting the same list twice would run refresh() twice for each change.
    if (list == followed_)
        return;
    if (followed_)
        disconnect(followed_, nullptr, this, nullptr);
    followed_ = list;
    // With no list, followed_ is now null and a later call can connect a new one.
    if (list)
        connect(list, &NoteTemplateList::templatesChanged, this, &MenuBarTemplatesModel::refresh);
}

bool MenuBarTemplatesModel::showsTemplatePicker() const
{
    const NoteTemplateList* list = environment_.templates();
    return list && !list->templates().isEmpty();
}

QVariantList MenuBarTemplatesModel::templateOptions() const
{
    QVariantList options;
    if (const NoteTemplateList* list = environment_.templates()) {
        for (const NoteTemplateOption& option : list->templates())
            options.append(QVariantMap{{QStringLiteral("key"), option.key},
                                       {QStringLiteral("name"), option.name},
                                       {QStringLiteral("description"), option.description}});
    }
    return options;
}

std::optional<QString> MenuBarTemplatesModel::selectedTemplate() const
{
    return forRunningMeeting_() ? environment_.sessionTemplateKey() : environment_.pendingTemplateKey();
}

QString MenuBarTemplatesModel::selectedTemplateKey() const { return selectedTemplate().value_or(QString()); }

// A key the list does not hold, or a missing list, reads as the "none" text, although
// selectedTemplateKey() still returns that key.
QString MenuBarTemplatesModel::selectedTemplateName() const
{
    const auto key = selectedTemplate();
    const NoteTemplateList* list = environment_.templates();
    if (key && list) {
        if (const auto option = list->templateForKey(*key))
            return option->name;
    }
    return text("mac.template.none");
}

QString MenuBarTemplatesModel::templateHelp() const
{
    const auto key = selectedTemplate();
    const NoteTemplateList* list = environment_.templates();
    if (key && list) {
        if (const auto option = list->templateForKey(*key))
            return option->description;
    }
    return text("mac.template.pickerHelp");
}

void MenuBarTemplatesModel::chooseTemplate(const QString& key)
{
    // The picker's empty key becomes nullopt here, the reverse of selectedTemplateKey(), so an
    // empty string is never stored as a key.
    const std::optional<QString> chosen = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    if (forRunningMeeting_())
        environment_.chooseTemplate(chosen);
    else
        environment_.setPendingTemplateKey(chosen);
    // Shows the choice at once, without waiting for a signal from the environment.
    refresh();
}

} // namespace talvo::desk

#include "moc_MenuBarTemplatesModel.cpp"
