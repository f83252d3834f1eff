/*
 * Passes each log message to stderr and then to the registered sinks. One shared state, guarded by
 * a mutex, holds the sink list and the console settings. The console's switch and minimum level
 * affect stderr alone; sinks receive messages of every level. The capturing sink registers itself
 * for its lifetime and answers searches over what it has stored.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Quorvane::Engine {
namespace {

struct LogState {
  std::mutex Mutex;  // the audio thread may log a device error
  // Not owned: a sink must be removed before it is destroyed.
  std::vector<LogSink*> Sinks;
  bool ConsoleEnabled = true;
  LogLevel ConsoleMinimum = LogLevel::Info;
};

LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  // Reached only for a value outside the enumeration.
  return "Info";
}

void Log::Write(LogLevel level, std::string message) {
  auto& s = State();
  std::vector<LogSink*> sinks;
  {
    std::lock_guard lock(s.Mutex);
    // Relies on the enumerators being declared in rising order of severity.
    if (s.ConsoleEnabled && level >= s.ConsoleMinimum) {
      std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
    }
    // Sinks are called from a copy after the lock is released, so a sink may itself log, add or
    // remove sinks without deadlocking on the mutex.
    sinks = s.Sinks;
  }
  const LogEntry entry{level, std::move(message)};
  for (auto* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
  auto& s = State();
  std::lock_guard lock(s.Mutex);
  s.Sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  auto& s = State();
  std::lock_guard lock(s.Mutex);
  // Removes every occurrence of the pointer; a sink added twice gets each message twice until
  // then.
  s.Sinks.erase(std::remove(s.Sinks.begin(), s.Sinks.end(), sink), s.Sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.Mutex);
  s.ConsoleEnabled = enabled;
}

void Log::SetConsoleMinimumLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.Mutex);
  s.ConsoleMinimum = level;
}

CaptureLogSink::CaptureLogSink() { Log::AddSink(this); }
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(const LogEntry& entry) { _entries.push_back(entry); }

bool CaptureLogSink::Contains(std::string_view text) const {
  // Case-sensitive substring search; an empty text matches any stored entry.
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.Message.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.Level == level && e.Message.find(text) != std::string::npos;
  });
}

int CaptureLogSink::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.Level == level; }));
}

int CaptureLogSink::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.Message.find(text) != std::string::npos;
  }));
}

}  // namespace Quorvane::Engine
