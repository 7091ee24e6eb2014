#pragma once

namespace netlark {

/// One lambda per alternative, for std::visit over an effect or an event.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };

// Spelled out for compilers that do not yet deduce an aggregate's arguments
// (clang 14).
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace netlark
