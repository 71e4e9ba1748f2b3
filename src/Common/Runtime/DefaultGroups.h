#pragma once

namespace ZARNBase {

class LibraryState;

/// Stores the named domain parameters as options, each a PEM text on one line: finite-field groups in the section "FF"
/// ("X942 PARAMETERS": p, g, q) and elliptic curves in the section "EC" ("EC PARAMETERS", explicit, without a seed).
void LoadDefaultGroups(LibraryState& state);

} // namespace ZARNBase
