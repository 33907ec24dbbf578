#include "Talvo_Desk/Shell/LibraryScene.h"

#include "Talvo_Desk/Home/LibraryHome.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/AppHomeEnvironment.h"
#include "Talvo_Desk/Shell/SceneHost.h"

#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

namespace talvo::desk {

LibraryScene::LibraryScene(AppEnvironment& environment, SceneHost& scenes)
    : environment_(environment)
    , scenes_(scenes)
    , viewModel_(std::make_unique<LibraryViewModel>(environment.library(), environment.navigation(),
                                                    environment.libraryEnvironment(), environment.clock()))
    , homeEnvironment_(std::make_unique<AppHomeEnvironment>(environment, &scenes))
    , home_(std::make_unique<LibraryHome>(*homeEnvironment_, *viewModel_, environment.clock()))
{
    environment.setOpenSettings([&scenes] { scenes.open(SceneHost::settings); });
    scenes.setContent(SceneHost::library, QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/LibraryView.qml")),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel_.get())},
                       {QStringLiteral("home"), QVariant::fromValue(home_.get())}});
}

LibraryScene::~LibraryScene()
{
    environment_.setOpenSettings({});
    // The window's view tells the view model it goes: the window goes first.
    delete scenes_.window(SceneHost::library);
}

} // namespace talvo::desk
