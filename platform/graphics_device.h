// The graphics device: the renderer every picture and text is drawn with, made for the
// main window, reset after a mode switch or a device loss, and the frame bracket.
#pragma once
#include "platform/sys/renderer.h"
#include "platform/types.h"

#include <string>

// The device in use; null until mainInitDirect3D succeeded.
Renderer* mainDevice();

// Makes the device for the main window; "CreateDevice fehlgeschlagen" and false when it cannot.
bool mainInitDirect3D();
// Usable, lost, or ready to be reset; lost while there is no device.
DeviceState mainDeviceState();
// Restyles the window for g_fullscreen and resets the device. A mode the platform refuses
// shows "Grafikformat nicht unterstützt" and returns false with nothing changed. A reset that
// keeps failing after a few tries leaves the device waiting for a later loop pass.
bool mainResetDevice();
// Releases the device (shutdown).
void mainReleaseDirect3D();
// Switches between window and full screen, writing the setting "Fullscreen"; a switch the
// platform refuses is undone, setting included. The current mode does nothing.
void mainSetFullscreen(bool on);

// One frame: begin and clear to `clear`, then draw, then present.
void mainBeginFrame(Color clear);
void mainPresentFrame();
// Writes the last presented frame of a recording device as a PNG; false for other devices.
bool mainSaveScreenshot(const std::string& path);
