// The client of the service's server API: every request is a form POST to
// the base address (statics::app_php) plus an endpoint name, every reply is
// read as text and handed to the screen or operation waiting for it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lendora {

class network_main_class : public std::enable_shared_from_this<network_main_class> {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  using ScoreCallback = std::function<void(const std::string& reply)>;

  static inline const std::string LOGIN_PHP = "bookLogin.php";
  static inline const std::string PLAY_AGAIN_PHP = "bookPlayAgain.php";
  static inline const std::string SWITCH_USER_PHP = "bookSwitchUserVer2.php";
  static inline const std::string READ_ALL_PHP = "setReadAll.php";
  static inline const std::string SCHOOL_CODE_PHP = "bookSubmitSchoolCodeVer2.php";
  static inline const std::string SIGN_UP_PHP = "bookSignUpAsToviEngVer2.php";
  static inline const std::string SAVE_SCORE_PHP = "saveMobileGameScore.php";

  static inline const std::string IOERROR = "IOERROR";
  static inline const std::string STREAMERROR = "STREAMERROR_#";

  static inline std::shared_ptr<network_main_class> instance;
  static std::shared_ptr<network_main_class> init_instance();

  // mode: statics::PROMPT_LOGIN (with the password) or statics::AUTO_LOGIN.
  void login_function(const std::string& user_name, const std::string& password, const std::string& mode);
  void switch_user_function(const std::string& data);
  void set_read_all_function(int book_id);
  void submit_school_code_function(const std::string& school_code);
  void sign_up_lendoraer_function(const std::string& school_code, const std::string& school_id,
                                  const std::string& class_id, const std::string& name,
                                  const std::string& email);
  void save_score_function(int game_id, const std::string& score, const std::string& date_time,
                           ScoreCallback callback);

  // The number of a transport failure's description ("Error #7: ..." -> "7").
  static std::string error_number_of(const std::string& description);

 private:
  struct Reply {
    bool completed = false;
    std::string text;   // the reply when completed
    std::string error;  // the failure's description otherwise
  };
  using Handler = std::function<void(const Reply&)>;

  // Posts the fields; a request that cannot start is answered as a transport
  // failure, after the caller has returned. secret: the fields hold a
  // password, so the address must be https (or plain http to loopback).
  void post(const std::string& endpoint, Fields fields, Handler handler, bool secret = false);
  Fields user_fields() const;
  // Asks the probe whether the device is online and answers the status word
  // a login or a switch of user reports for a transport failure.
  void transport_status(const std::string& description, std::function<void(const std::string&)> answer);
  void mark_score_uploaded(int game_id);
};

}  // namespace lendora
