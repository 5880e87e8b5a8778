#pragma once
// The look shared by the screen templates: colours, text sizes and spacing, in canvas units.
#include "Platform/Math/Vector2.h"

struct Theme {
    static constexpr Platform::Color Backdrop = Platform::Color::FromHex(0x0B0F1E, 0.7f);
    static constexpr Platform::Color Panel = Platform::Color::FromHex(0x232A45);
    static constexpr Platform::Color PanelBorder = Platform::Color::FromHex(0x5A6DD8);
    static constexpr Platform::Color Accent = Platform::Color::FromHex(0xF2B33D);
    static constexpr Platform::Color ButtonFace = Platform::Color::FromHex(0x4257C9);
    static constexpr Platform::Color Error = Platform::Color::FromHex(0xC7413B);
    static constexpr Platform::Color Toast = Platform::Color::FromHex(0x1B2138, 0.95f);
    static constexpr Platform::Color Text = Platform::Color::FromHex(0xF4F1E8);
    static constexpr Platform::Color TextDim = Platform::Color::FromHex(0xA9B0CC);
    static constexpr Platform::Color Clear =
        Platform::Color::FromHex(0x000000, 0); // takes taps, draws nothing
    static constexpr Platform::Color Field = Platform::Color::FromHex(0x151A2E);
    static constexpr Platform::Color StarLit = Platform::Color::FromHex(0xFFD34D);
    // Backgrounds of history rows by outcome (an error row uses Error).
    static constexpr Platform::Color HistoryNothing = Platform::Color::FromHex(0x3A4160);
    static constexpr Platform::Color HistoryDuplicate = Platform::Color::FromHex(0x8A6A2A);
    static constexpr Platform::Color HistorySuccessful = Platform::Color::FromHex(0x2F7D4F);

    static constexpr int TitleSize = 56;
    static constexpr int BodySize = 40;
    static constexpr int SmallSize = 30;
    static constexpr float Margin = 40;
    static constexpr float ButtonHeight = 130;
    static constexpr float SliderHandle = 56;
    static constexpr float Radius = 24;      // corners of buttons and small panels
    static constexpr float PanelRadius = 40; // corners of large panels and cards
};
