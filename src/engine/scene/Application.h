#pragma once
// What the running program is: its data folder, its language, and whether it should quit.
#include <string>

namespace vantrel::Application {

/// Asks the frame loop to stop after this frame; safe from signal handlers and other threads.
void RequestQuit();
bool QuitRequested();
void ClearQuit();

/// The folder that holds the profile, preferences and log; may be unwritable (see DataWritable).
const std::string& DataFolder();
void SetDataFolder(std::string folder, bool writable);
bool DataWritable();
/// A file in the data folder.
std::string DataPath(const std::string& name);

/// Two-letter code of the system's language, from the environment ("en" when nothing says).
const std::string& SystemLanguage();
void SetSystemLanguage(std::string code);

/// Runs without a window: nothing is drawn and no device is opened.
bool Headless();
void SetHeadless(bool headless);
const std::string& Version();

/// Values given on the command line ("server", "port", "key", "size"), for the layers that use them.
void SetArgument(const std::string& name, std::string value);
/// Empty when the option was not given.
std::string Argument(const std::string& name);

}  // namespace vantrel::Application
