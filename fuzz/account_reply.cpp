// A typed login's reply, any bytes: the account test decides, and only an
// account writes user files, which then read back as documents; nothing the
// reply holds crashes the user model or the score sync.
#include <string>

#include "app/misc_package/reply_rules.h"
#include "fuzz/app_state.h"
#include "fuzz/target.h"
#include "platform/xml/xml.h"

LENDORA_FUZZ_TARGET(account_reply) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  auto& state = fuzz::app_state();
  lendora::main& app = state.fresh();
  const bool account = lendora::is_account_reply(reply);
  const bool accepted = app.post_process_device_data_function(reply, std::string("fuzz"), false);
  fuzz::check(accepted == account,
              "the reply was taken although it is no account, or refused although it is one");
  if (!accepted) {
    fuzz::check(!std::filesystem::exists(state.root / "xml"), "a refused reply wrote user files");
    return 0;
  }
  for (const char* file : {"xml/user_data.xml", "xml/user_borrowed.xml", "xml/quiz_data.xml"}) {
    auto doc = platform::xml::Document::parse(state.read(file));
    fuzz::check(doc.ok(), std::string(file) + " does not read back: " + doc.error_text());
  }
  return 0;
}
