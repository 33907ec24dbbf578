#pragma once

// The library window as the app offers it from the tray: its view model,
// made once over the root environment's store, navigation and library
// environment, its home (stages, welcome panel, account), and the library
// scene showing the library view with both.
// Both given must outlive the scene. Main thread only.

#include <memory>

namespace talvo::desk {

class AppEnvironment;
class AppHomeEnvironment;
class LibraryHome;
class LibraryViewModel;
class SceneHost;

class LibraryScene {
public:
    LibraryScene(AppEnvironment& environment, SceneHost& scenes);
    ~LibraryScene();
    LibraryScene(const LibraryScene&) = delete;
    LibraryScene& operator=(const LibraryScene&) = delete;

    LibraryViewModel& viewModel() const { return *viewModel_; }

private:
    AppEnvironment& environment_;
    SceneHost& scenes_;
    std::unique_ptr<LibraryViewModel> viewModel_;
    std::unique_ptr<AppHomeEnvironment> homeEnvironment_;
    std::unique_ptr<LibraryHome> home_;
};

} // namespace talvo::desk
