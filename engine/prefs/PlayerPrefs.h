#pragma once
// Key-value preference store kept in "prefs.sqlite" in the data folder.
//
// Reads come from an in-memory table loaded at open; writes change that table at once and reach the
// database on save() in one durable transaction. Inside a Batch (the engine holds one around every frame)
// save() waits for the outermost batch to end, which writes everything changed meanwhile in one
// transaction: a grant and the record of it reach the disk together or not at all, whichever handler
// made them and whether or not it asked to save. Values are typed: a get with another type than the
// stored one returns the default. Before open (and after close) the store is memory-only: sets are kept
// in memory and never written, and open replaces that memory with the folder's stored values.
// A database that cannot be read is moved aside ("prefs.sqlite.corrupt-<n>") with a warning and the
// store starts empty. No function throws on a bad file.
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  // Closes any open store first (which saves it), then loads the store in dataFolder (created if needed).
  static void open(const std::filesystem::path& dataFolder);
  // Saves, then closes; the store is memory-only and empty afterwards.
  static void close();
  // True while a database is attached (false before open, after close, or if no database could be made).
  static bool isOpen();

  static int getInt(const std::string& key, int defaultValue = 0);
  static float getFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string getString(const std::string& key, const std::string& defaultValue = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  // Writes every change since the last save; durable once it returns (once the outermost batch ends,
  // inside one). Failures are logged and the changes stay pending for the next save.
  static void save();
  // With write-behind on, the end of the outermost batch hands its changes to a writer thread instead of
  // waiting for the disk: the frame goes on while the transaction syncs (a durable write takes about a
  // millisecond here, far more on a phone's flash). Each batch is still one transaction, whole or not at
  // all, written in the order the batches ended. A kill loses nothing handed over: the changes are first
  // appended to a log beside the file ("prefs.sqlite-handed", no sync; the system keeps it past the
  // process), which the next open replays. A save outside a batch, close and open wait for the writer and
  // are durable when they return. Off by default; turning it off writes what was handed over and ends
  // the thread.
  static void setWriteBehind(bool on);

  // A change that reaches the disk whole: while one is alive nothing is written; when the outermost one
  // ends, every change since the last save is written in one transaction. Batches nest. One left by an
  // exception writes nothing: its changes stay pending for the next save, so a handler that failed
  // halfway does not make its half durable on its own.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    int exceptions_;
  };
};

}  // namespace engine
