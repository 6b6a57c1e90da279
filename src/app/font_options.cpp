#include "app/font_options.h"

#include <charconv>

namespace qbx {

namespace {

// Larger sizes are no typing a user means, and would only stall the drawing.
constexpr double kLargestSize = 1000;

// A box keeps its last good size when the size text is no positive number.
void applyFont(ui::Control& box, const std::string& name, const std::string& sizeText) {
    ui::Font font = box.font();
    font.name = name;
    font.bold = false;
    if (const std::optional<double> size = FontSize(sizeText)) {
        font.size = *size;
    }
    box.setFont(font);
}

void SizeBoxLostFocus(App& app) {
    if (app.state.loadingConfiguration) {
        return;
    }
    SetFonts(app);
}

void PitchChosen(App& app, const char* style) {
    app.settings.FontStyle = style;
    SetFonts(app);
}

}  // namespace

std::optional<double> FontSize(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    // Single precision, as the size boxes' texts have always been read.
    float size = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, size, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !(size > 0) || size > kLargestSize) {
        return std::nullopt;
    }
    return size;
}

void SetFonts(App& app) {
    const signatures::Settings& s = app.settings;
    ui::MainWindow& f = app.mainWindow;
    const bool variable = s.FontStyle == "Variable";
    const std::string& name = variable ? s.VariableFontName : s.FixedFontName;
    const std::string& size = variable ? s.VariableFontSize : s.FixedFontSize;
    applyFont(f.txtCurrentSignature, name, size);
    applyFont(f.txtSignature, name, size);
    f.lblHFBig.setFont({"courier new", 36, true});
}

void ConnectFontHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.optFPitchFixed.onClick = [&app] { PitchChosen(app, "Fixed"); };
    f.optFPitchVariable.onClick = [&app] { PitchChosen(app, "Variable"); };
    // The size typed is the setting at once; the boxes take it when the focus leaves.
    f.txtFPitchFixed.onChange = [&app] {
        app.settings.FixedFontSize = app.mainWindow.txtFPitchFixed.text();
    };
    f.txtFPitchVariable.onChange = [&app] {
        app.settings.VariableFontSize = app.mainWindow.txtFPitchVariable.text();
    };
    f.txtFPitchFixed.onLostFocus = [&app] { SizeBoxLostFocus(app); };
    f.txtFPitchVariable.onLostFocus = [&app] { SizeBoxLostFocus(app); };
}

}  // namespace qbx
