#pragma once
// What HttpSystem needs of a request it tracks (Download, WebRequest). Main thread only.
namespace engine {

class HttpJob {
 public:
  virtual ~HttpJob() = default;

 protected:
  friend class HttpSystem;
  // Once a frame: when the worker has ended, join it and deliver the result (callbacks run here, on
  // the main thread). True once delivered, so the system lets go of the job.
  virtual bool deliverIfFinished() = 0;
  // The engine is going away: cancel and join, without callbacks.
  virtual void abandon() = 0;
};

}  // namespace engine
