// The Batch Convert command: the engine chooses the files, the plug-in opens
// each in the host and walks its pages, the engine writes the text files.
#pragma once

#include <string>

#include "engine_library.h"

namespace gridwise::plugin {

// <programFolder>/plug_ins/gridwise.api: where the host keeps the plug-in,
// whatever folder the file was really loaded from.
std::string PluginPath(const std::string& programFolder);

// Shows a failure to the user with the host's alert and its one OK button.
void ReportFailure(const std::string& message);

// One engine session over bound entries: the engine's dialog, then every
// chosen file, then EndAll. Answers false when the user cancelled.
bool RunBatch(const EngineEntries& engine, const std::string& pluginPath);

// The whole command for a host whose program lies in `programFolder`: loads
// the engine, runs the session, unloads the engine and ends a session that
// was not cancelled with "OK!".
void BatchConvert(const std::string& programFolder);

}  // namespace gridwise::plugin
