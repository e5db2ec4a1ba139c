#pragma once
// The account key of the mediation service, a build setting.
namespace Mabble {
const char* AdSdkKey();
}
