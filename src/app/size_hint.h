#pragma once

// The size of the composed signature as the hint of the two signature boxes, and the
// sentence on the status line when it exceeds what many newsreaders accept
// (signatures/signature_size.h). The hint informs; nothing is refused.

#include <string>

#include "app/app.h"
#include "signatures/signature_size.h"

namespace qbx {

// The Main tab's box holds the composed block a switch wrote; its tooltip gives its size,
// as measured once for the tooltip and the status line.
void ShowMainSignatureSize(App& app, const signatures::SignatureSize& size);

// The editor box's tooltip: the size of its signature as a switch would compose it, with
// the header and footer the settings put around it; while the box holds the header or
// the footer, the size of that block.
void ShowEditorSignatureSize(App& app);

// The sentence for a composed block that exceeds the common limit; empty otherwise.
std::string SizeWarningFor(const std::string& block);

// The composed block of a text as a switch would write it, once saved, around the current
// header and footer.
std::string ComposedWithFrame(const App& app, const std::string& text);

}  // namespace qbx
