#pragma once
// The engine log: leveled messages with positional "{0}" placeholders, sent to every registered sink.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Format.h"

namespace Quorvane::Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel Level = LogLevel::Info;
  std::string Message;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
 public:
  template <class... Args>
  static void Info(std::string_view format, const Args&... args) {
    Write(LogLevel::Info, Format(format, args...));
  }
  template <class... Args>
  static void Warning(std::string_view format, const Args&... args) {
    Write(LogLevel::Warning, Format(format, args...));
  }
  template <class... Args>
  static void Error(std::string_view format, const Args&... args) {
    Write(LogLevel::Error, Format(format, args...));
  }

  static void Write(LogLevel level, std::string message);
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The console sink is on by default; tests and tools may silence it.
  static void SetConsoleEnabled(bool enabled);
  static void SetConsoleMinimumLevel(LogLevel level);
};

// Collects messages while it lives; for tests that assert on the log.
class CaptureLogSink : public LogSink {
 public:
  CaptureLogSink();
  ~CaptureLogSink() override;
  CaptureLogSink(const CaptureLogSink&) = delete;
  CaptureLogSink& operator=(const CaptureLogSink&) = delete;

  void Write(const LogEntry& entry) override;
  const std::vector<LogEntry>& Entries() const { return _entries; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  int Count(std::string_view text) const;
  void Clear() { _entries.clear(); }

 private:
  std::vector<LogEntry> _entries;
};

}  // namespace Quorvane::Engine
