#pragma once

// The library window as the app offers it from the tray: its view model,
// made once over the root environment's store, navigation and library
// environment, and the library scene showing the library view with it.
// Both given must outlive the scene. Main thread only.

#include <memory>

namespace talvo::desk {

class AppEnvironment;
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
};

} // namespace talvo::desk
