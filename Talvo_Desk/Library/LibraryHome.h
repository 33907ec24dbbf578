#pragma once

// The library window's home, as its views reach it: the stages, the welcome
// panel and the account at the foot of the sidebar, made together over one
// home environment and the window's view model, which must outlive them.
// Main thread only.

#include "Support/Clock.h"

#include <QLocale>
#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class AccountMenuModel;
class HomeEnvironment;
class LibraryStagesModel;
class LibraryViewModel;
class WelcomePanelModel;

class LibraryHome final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Home/AccountMenuModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryStagesModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/WelcomePanelModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    Q_PROPERTY(talvo::desk::LibraryStagesModel* stages READ stages CONSTANT)
    Q_PROPERTY(talvo::desk::WelcomePanelModel* welcome READ welcome CONSTANT)
    Q_PROPERTY(talvo::desk::AccountMenuModel* account READ account CONSTANT)

public:
    LibraryHome(HomeEnvironment& environment, LibraryViewModel& library, const Clock& clock, QLocale locale = QLocale(),
                QObject* parent = nullptr);

    LibraryStagesModel* stages() const { return stages_; }
    WelcomePanelModel* welcome() const { return welcome_; }
    AccountMenuModel* account() const { return account_; }

private:
    LibraryStagesModel* stages_;
    WelcomePanelModel* welcome_;
    AccountMenuModel* account_;
};

} // namespace talvo::desk
