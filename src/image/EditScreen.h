#pragma once

#include <string_view>

#include "image/FailableStep.h"
#include "image/ImageModel.h"
#include "platform/Console.h"
#include "platform/GraphicsScreen.h"

namespace tambri {

// Draws the image maker's screen from the image model: the magnified grid, the colour and
// key legends, the framed actual-size view, the cursor's plus sign and the message line on
// text row 24. It reads the model and never changes it.
class EditScreen {
public:
    static constexpr int kMessageRow = 24;
    static constexpr std::string_view kJustAMoment = "Just a moment...";

    // `helpLine` names the command loop's keys, and outlives the screen.
    EditScreen(Console& console, GraphicsScreen& graphics, const ImageModel& model, CurrentStep& currentStep,
               std::string_view helpLine)
        : console_(console), graphics_(graphics), model_(model), currentStep_(currentStep), helpLine_(helpLine) {}

    // The graphics mode afresh with the model's colours, an empty grid and the legends; the
    // cells are not drawn.
    void drawEditingScreen();
    // The editing screen, then every cell of the table, with "Just a moment..." on the
    // message line meanwhile. The caller shows the help line after it.
    void redrawFromTable();
    // Both views: the cell's inside in the grid and its pixel at actual size.
    void paintCell(int x, int y, int value);
    // The grid alone, for an image whose actual-size pixels are already on the screen.
    void fillCellInside(int x, int y, int value);

    void drawCursor();
    void eraseCursor();

    // Blanks over the whole of row 24, the last column included (an echo may have reached
    // it), written so that the graphics screen does not scroll; cursor back to the row's start.
    void clearMessageLine();
    void showHelpLine();

    // The colour a cell value shows in. The table keeps what was typed (0 to 9), and a pixel
    // holds two bits, so 4 to 9 show as their value modulo 4: 4 like 0, 7 like 3.
    static int drawnColour(int value) { return ((value % 4) + 4) % 4; }

private:
    void drawGrid();
    void drawLegends();
    void setCursorPixels(int colour);

    Console& console_;
    GraphicsScreen& graphics_;
    const ImageModel& model_;
    CurrentStep& currentStep_;
    std::string_view helpLine_;
};

}  // namespace tambri
