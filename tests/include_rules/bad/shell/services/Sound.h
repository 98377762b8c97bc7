#pragma once
// An app-wide service.
#include <string>
