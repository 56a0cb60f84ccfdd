// Embeds the stage without a window: loads a background picture from the folder given, reads the
// stage's size from it and composes a frame, all through the dispatch interface. Says what failed
// and ends with status 1 when anything does.
#include <cstdio>
#include <string>
#include <vector>

#include "stage/control/control_core.h"
#include "stage/control/dispatch.h"

namespace {

using zarvel::Access;
using zarvel::Variant;
namespace id = zarvel::dispid;

bool Call(zarvel::ControlCore& stage, int32_t dispid, Access access,
          const std::vector<Variant>& args, Variant& result, const char* what) {
  if (stage.Invoke(dispid, access, args, &result) == zarvel::DispStatus::Ok) return true;
  std::fprintf(stderr, "stage_host: %s: the call was refused\n", what);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stage_host PICTURE_FOLDER\n");
    return 2;
  }
  zarvel::StageSite site;
  zarvel::ControlCore stage(&site, nullptr);
  const std::string background = std::string(argv[1]) + "/BGhiru22.gif";
  Variant loaded, width, updated;
  if (!Call(stage, id::kLoadBackground, Access::Method,
            {Variant::String(background), Variant::Bool(false)}, loaded, "LoadBackground") ||
      !Call(stage, id::kWidth, Access::PropertyGet, {}, width, "Width") ||
      !Call(stage, id::kUpdateStage, Access::Method, {}, updated, "UpdateStage"))
    return 1;
  if (!loaded.boolValue || !updated.boolValue || width.intValue <= 0) {
    std::fprintf(stderr, "stage_host: %s was not shown (loaded %d, width %d, updated %d)\n",
                 background.c_str(), loaded.boolValue, static_cast<int>(width.intValue),
                 updated.boolValue);
    return 1;
  }
  std::printf("stage_host: %s, %d pixels wide\n", background.c_str(),
              static_cast<int>(width.intValue));
  return 0;
}
