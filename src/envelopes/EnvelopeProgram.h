#pragma once

namespace envelopes {

// The envelope windows live in both programs; these are the few places where they differ.
enum class Program { Orvane, Tessivo };

} // namespace envelopes
