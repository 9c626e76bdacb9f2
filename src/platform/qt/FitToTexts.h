#pragma once
// Forms are laid out by position, at the sizes they were drawn with; the fonts of a
// desktop can be wider than those. FitToTexts widens every label, button, check box
// and group box whose text does not fit, moves what stands to its right along, and
// grows the containers and the form itself to hold them, so no text is cut off. A
// form whose texts fit keeps its size and positions exactly.
class QWidget;

namespace zt {

// Call after the form is set up and its texts are in place, before its size is fixed.
void FitToTexts(QWidget* form);

}  // namespace zt
