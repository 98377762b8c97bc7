#pragma once
// The plain records of the social layer: a social friend, a pending app request, and a friend who also
// plays on the backend.
#include <string>

// A friend from the social network's friends answer: id, first name and picture address.
struct FriendsDetails {
  std::string ID;
  std::string FirstName;
  std::string ImageURL;
  bool operator==(const FriendsDetails&) const = default;
};

// A pending app request: its message, its id up to the first '_', and who sent it.
struct RequestData {
  std::string AskingFor;
  std::string RequestID;
  std::string SenderName;
  std::string SenderID;
  bool operator==(const RequestData&) const = default;
};

// A social friend who has a backend account, with the progress read from it.
struct PlayFabFBFriend {
  std::string FacebookID;
  std::string Name;
  std::string PlayFabID;
  int LevelScore = 0;
  int LevelsFinished = 1;
  std::string PushID;
};

// One row of the requests popup's send tab (a friend asks for a life) or accept tab (a friend gave one).
struct RequestRow {
  std::string FriendName;       // the sender's name, cut to 10 characters
  std::string InformationText;  // "Asked for <life>" or "Gave you a <life>"
  std::string UserID;
  std::string RequestID;
  bool IsExistedToSent = false;  // true in the send tab
  bool IsSelected = true;
};
