#pragma once

// The window definitions name the Windows faces "宋体" (SimSun) and Arial. Debian has
// neither: AR PL UMing CN is the nearest Song face, and fontconfig already maps Arial to
// the metric-compatible Liberation Sans. Call once, after the application object exists
// and before any font is used.
void InstallFontSubstitutions();

// The Song face that "宋体" resolves to, for a start-up check.
const char* SongFaceFamily();
