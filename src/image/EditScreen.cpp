/*
 * Draws the image maker's editing screen, with text through the Console and pixels through the
 * GraphicsScreen, reading layout and cells from the ImageModel. Each public step marks its
 * reference number in the shared CurrentStep through a FailableStep, so a failure reports the step
 * it came from. redrawFromTable builds on drawEditingScreen and paintCell, and the cursor is a
 * five-pixel plus set and erased at the current cell's centre.
 */
#include "image/EditScreen.h"

#include <string>

#include "image/ReferenceNumbers.h"

namespace tambri {

namespace {

// Colour 3 draws the grid lines and the legend borders, and the flood fills stop at it.
constexpr int kLineColour = 3;

// Characters of code page 437 for the key legend.
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;
constexpr char kRightArrow = 26;
constexpr char kLeftArrow = 27;

struct LegendBox {
    int top;
    int bottom;
    int fillColour;  // 0: left as cleared
};

// The colour legend beside text rows 11, 13, 15 and 17. The second box reaches y = 104,
// a pixel taller than the others.
constexpr LegendBox kLegendBoxes[] = {{79, 87, 0}, {95, 104, 1}, {111, 119, 2}, {127, 135, 3}};
constexpr int kLegendLeft = 257;
constexpr int kLegendRight = 279;

}  // namespace

void EditScreen::drawEditingScreen() {
    const FailableStep step(currentStep_, ReferenceNumber::DrawingEditingScreen);
    graphics_.enterGraphicsMode();
    console_.clearScreen();
    graphics_.applyColours(model_.background(), model_.palette());
    drawGrid();
    drawLegends();
}

void EditScreen::drawGrid() {
    const PixelRectangle grid = model_.grid();
    // The bound is inclusive: a line lands on the right edge when it lies a whole number of
    // pitches from the left.
    for (int x = grid.left; x <= grid.right; x += ImageModel::kCellPitch) {
        graphics_.line(x, grid.top, x, grid.bottom, kLineColour);
    }
    for (int y = grid.top; y <= grid.bottom; y += ImageModel::kCellPitch) {
        graphics_.line(grid.left, y, grid.right, y, kLineColour);
    }
}

void EditScreen::drawLegends() {
    constexpr int kLabelRows[] = {11, 13, 15, 17};
    for (int colour = 0; colour < 4; ++colour) {
        // The digits 0 to 3 go in column 39 of rows 11, 13, 15 and 17, beside the boxes of their
        // colour.
        console_.locate(kLabelRows[colour], 39);
        console_.write(std::to_string(colour));
        console_.lineEnd();
    }
    console_.locate(6, 33);
    console_.write("Actual");
    console_.lineEnd();
    console_.locate(7, 33);
    console_.write("Size");

    for (const LegendBox& legend : kLegendBoxes) {
        graphics_.box(kLegendLeft, legend.top, kLegendRight, legend.bottom, kLineColour);
        // Box 0 stays as the clear left it. The others are flooded from one pixel inside their
        // top-left corner up to the line colour, so a fill stops at its border.
        if (legend.fillColour != 0) {
            graphics_.floodFill(kLegendLeft + 1, legend.top + 1, legend.fillColour, kLineColour);
        }
    }

    graphics_.box(259, 1, 302, 34, kLineColour);

    console_.locate(19, 36);
    console_.write("U");
    console_.lineEnd();
    console_.locate(20, 36);
    console_.write(std::string(1, kUpArrow));
    console_.lineEnd();
    console_.locate(21, 34);
    // The middle row of the key legend reads L, left arrow, blank, right arrow, R, starting at
    // column 34.
    console_.write(std::string{'L', kLeftArrow, ' ', kRightArrow, 'R'});
    console_.lineEnd();
    console_.locate(22, 36);
    console_.write(std::string(1, kDownArrow));
    console_.lineEnd();
    console_.locate(23, 36);
    console_.write("D");
}

void EditScreen::redrawFromTable() {
    const FailableStep step(currentStep_, ReferenceNumber::RedrawingFromTable);
    drawEditingScreen();
    console_.locate(kMessageRow, 1);
    console_.write(kJustAMoment);
    // Cells are painted row by row, each in both views: a 16 by 16 table takes 256 paintCell
    // calls, each its own failable step.
    for (int y = 0; y < model_.height(); ++y) {
        for (int x = 0; x < model_.width(); ++x) paintCell(x, y, model_.cell(x, y));
    }
}

void EditScreen::paintCell(int x, int y, int value) {
    const FailableStep step(currentStep_, ReferenceNumber::PaintingCell);
    fillCellInside(x, y, value);
    const PixelPoint actual = model_.actualSizePixel(x, y);
    graphics_.setPixel(actual.x, actual.y, drawnColour(value));
}

void EditScreen::fillCellInside(int x, int y, int value) {
    const FailableStep step(currentStep_, ReferenceNumber::PaintingCell);
    const PixelRectangle inside = model_.cellInside(x, y);
    graphics_.filledBox(inside.left, inside.top, inside.right, inside.bottom, drawnColour(value));
}

void EditScreen::drawCursor() {
    const FailableStep step(currentStep_, ReferenceNumber::DrawingCursor);
    const PixelPoint centre = model_.cellCentre(model_.cursor().x, model_.cursor().y);
    // A plus in the cell's own colour would not show: colour 3 gets a plus of colour 0.
    setCursorPixels(graphics_.pixel(centre.x, centre.y) == 3 ? 0 : 3);
}

void EditScreen::eraseCursor() {
    const FailableStep step(currentStep_, ReferenceNumber::ErasingCursor);
    const PixelPoint centre = model_.cellCentre(model_.cursor().x, model_.cursor().y);
    // One pixel diagonally off the centre is inside the cell but never under the plus.
    setCursorPixels(graphics_.pixel(centre.x + 1, centre.y + 1));
}

// Five pixels: the centre and its four neighbours. eraseCursor repaints them with the colour read
// off the centre's diagonal.
void EditScreen::setCursorPixels(int colour) {
    const PixelPoint centre = model_.cellCentre(model_.cursor().x, model_.cursor().y);
    graphics_.setPixel(centre.x, centre.y, colour);
    graphics_.setPixel(centre.x - 1, centre.y, colour);
    graphics_.setPixel(centre.x + 1, centre.y, colour);
    graphics_.setPixel(centre.x, centre.y - 1, colour);
    graphics_.setPixel(centre.x, centre.y + 1, colour);
}

void EditScreen::clearMessageLine() {
    const FailableStep step(currentStep_, ReferenceNumber::WritingMessageLine);
    console_.locate(kMessageRow, 1);
    // With 40 columns this writes 40 blanks, reaching the last column without a line end.
    console_.writeWithinRow(std::string(static_cast<std::size_t>(console_.columns()), ' '));
    console_.locate(std::nullopt, 1);
}

void EditScreen::showHelpLine() {
    const FailableStep step(currentStep_, ReferenceNumber::WritingMessageLine);
    clearMessageLine();
    // The line is cleared first, so a shorter help line leaves no remains of a longer earlier
    // message. The cursor then returns to column 1.
    console_.write(helpLine_);
    console_.locate(std::nullopt, 1);
}

}  // namespace tambri
