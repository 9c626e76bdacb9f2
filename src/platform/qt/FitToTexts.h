#pragma once
// Forms are laid out by position, at the sizes they were drawn with; the fonts of a
// desktop can be wider than those. FitToTexts widens every label, button, check box
// and group box whose text does not fit, moves what stands to its right along, and
// grows the containers and the form itself to hold them, so no text is cut off. A
// form whose texts fit keeps its size and positions exactly.
class QString;
class QWidget;

namespace zt {

// What a title bar takes beside its title: the window icon, the buttons (close and
// help, or close, maximise and minimise) and the margins between them, in pixels.
inline constexpr int kTitleBarAllowance = 100;

// The width a window needs to show title whole in its title bar: the title in the
// platform's title font, and the allowance.
int TitleBarWidth(const QString& title);

// A form too narrow for its title grows to TitleBarWidth, its controls moved along by
// half the growth so that they stay centred; it does so again whenever its title is
// changed later.
// Call after the form is set up and its texts are in place, before its size is fixed.
void FitToTexts(QWidget* form);

}  // namespace zt
