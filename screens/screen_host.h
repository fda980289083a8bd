#pragma once
// What a screen may ask of the main window that shows it.

#include "screens/screen.h"

namespace hv {

class Wall;
class Game;
class PlayController;
struct BestRecords;
struct Sheets;

// The main window as its screens see it.
class ScreenHost {
public:
    virtual Wall& wall() = 0;
    virtual const Sheets& sheets() const = 0;
    // The game on the board and the records.
    virtual PlayController& play() = 0;
    virtual const Game& game() const = 0;
    virtual const BestRecords& records() const = 0;
    virtual Screen CurrentScreen() const = 0;
    // Makes `screen` the current one: shows its controls, made first if it never opened, and hides
    // every other screen's. Paints nothing.
    virtual void ShowScreen(Screen screen) = 0;
    // The stored colour and level to the board and to every screen, then a fresh game; saves the records.
    virtual void ApplySettings() = 0;
    // The wall behind the current screen, shown at once where the screen asks for that.
    virtual void PaintScreen() = 0;
    // The wall's tiles alone. Refreshes nothing.
    virtual void PaintWall() = 0;
    // A fresh game of `level` behind the current screen, whose wall is repainted first.
    virtual void NewGame(int level) = 0;
    // Shows what the game changed; run after every call of the controller.
    virtual void ShowGame() = 0;
    virtual void SaveRecords() = 0;
    virtual void OpenHelp() = 0;
    virtual void OpenAbout() = 0;
    virtual void EndProgram() = 0;

protected:
    ~ScreenHost() = default;
};

}  // namespace hv
