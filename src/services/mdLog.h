#pragma once

#include <string>

namespace qv {

/// Appends a line to the day's log file when the log preference is on:
/// "dd/mm/yyyy hh:mm:ss : " and the text, ending in CR LF, in the file
/// "dd-mm-yyyy.txt" of the Logs folder (created when missing). A log that
/// cannot be written is reported once in the run ("File Not Saved") and never
/// stops the operation that logged.
void WriteLog(const std::string& text);

/// The path of the day's log file for a moment.
std::string LogFilePath(int year, int month, int day);

}  // namespace qv
