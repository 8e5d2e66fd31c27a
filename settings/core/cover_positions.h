#pragma once

// Where the cover 标签_遮盖 stands over the question area. It rests at the top of the grid,
// hiding every question; a reveal starts it one step lower, so the first row shows at the first
// tick, and each tick slides it down one grid row. Past the end top it lies below the question
// area and the reveal is over.
namespace CoverTop {
constexpr int Rest = 52;
constexpr int RevealStart = 68;
constexpr int Step = 42;
constexpr int End = 650;
} // namespace CoverTop
