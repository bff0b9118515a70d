#pragma once

// Registers the pictures and icons compiled into vennory_app. A static library's resources
// are only linked in when something names them, so the window calls this before use.
void LoadApplicationResources();
