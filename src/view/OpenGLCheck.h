#pragma once
// Whether this session can show the 3D view: the window system must host OpenGL
// windows and an OpenGL context must be made and made current. Qt, asked to show a
// view where it cannot, crashes in its first window flush or leaves a grey window,
// so the program asks before it makes a view.
#include <string>

namespace zt {

inline constexpr const char* kMsgNoOpenGL = "OpenGL is not available: the 3D view cannot be shown";

// "" when a view can be shown; otherwise why not, in Qt's words where it gives any.
// Needs the QGuiApplication.
std::string OpenGLProblem();

}  // namespace zt
