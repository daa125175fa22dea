#pragma once
// The player's main loop (PlayerLoop) as MainLoop's windowed driver. With a screenshot path it
// steps a fixed 1/fps per frame (a repeatable picture), writes the PNG after the last frame and
// quits; --screenshot without --frames renders kScreenshotFrames frames.

// Exit code when no display is available, so the caller can fall back to the headless runner.
constexpr int kNoDisplayExitCode = 3;
constexpr int kScreenshotFrames = 3;

// Registers the driver with MainLoop::SetWindowedDriver; call once before MainLoop::RunWindowed.
void InstallWindowedDriver();
