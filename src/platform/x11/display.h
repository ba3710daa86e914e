#pragma once

namespace zvl {

// Whether the X display named by DISPLAY accepts a connection now; the
// program's windows need one.
bool PantallaX11Alcanzable();

} // namespace zvl
