<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
    <context>
        <name>Kelvane</name>
        <message>
            <source>ヘルプ</source>
            <translation>Help</translation>
        </message>
        <message>
            <source>デモ→スタート</source>
            <translation>Demo→Start</translation>
        </message>
        <message>
            <source>クリア→スタート</source>
            <translation>Clear→Start</translation>
        </message>
        <message>
            <source>停止</source>
            <translation>Pause</translation>
        </message>
        <message>
            <source>再開</source>
            <translation>Resume</translation>
        </message>
        <message>
            <source>生存人数</source>
            <translation>Survivors</translation>
        </message>
        <message>
            <source>経過時間</source>
            <translation>Time</translation>
        </message>
        <message>
            <source>    救助力 ベスト１０ 保持者</source>
            <translation>    Best 10 rescuers</translation>
        </message>
        <message>
            <source>上位得点時 名前の入力ができます</source>
            <translation>With a top-10 score, type your name here</translation>
        </message>
        <message>
            <source>上位得点 記録者 の保存</source>
            <translation>Save my top-10 name</translation>
        </message>
        <message>
            <source>上位得点時 入力後の内容をファイルに保存します</source>
            <translation>Saves the name typed for a top-10 score</translation>
        </message>
        <message>
            <source>インフォメーションボード</source>
            <translation>Information board</translation>
        </message>
        <message>
            <source>遅い  　ｹﾞｰﾑ速度：             　  速い</source>
            <translation>Slow           Speed:                 Fast</translation>
        </message>
        <message>
            <source>１人   　ｹﾞｰﾑﾚﾍﾞﾙ：  　　　       １０人</source>
            <translation>1 kid          Level:                 10 kids</translation>
        </message>
        <message>
            <source>ゲーム中の変更はスタートに戻ります。</source>
            <translation>A change during a game starts it again.</translation>
        </message>
        <message>
            <source>     　　　　　　　  └→CPU500Mz以上</source>
            <translation>                    └→ CPU 500 MHz +</translation>
        </message>
        <message>
            <source>    名前の変更 (ﾀﾞﾌﾞﾙｸﾘｯｸ)</source>
            <translation>    Rename (double-click)</translation>
        </message>
        <message>
            <source>ダブルクリックで名前の変更 入力ができます</source>
            <translation>Double-click a name to change it</translation>
        </message>
        <message>
            <source>名前変更を保存</source>
            <translation>Save the names</translation>
        </message>
        <message>
            <source>変更した名前をファイルに保存します</source>
            <translation>Saves the changed names to the file</translation>
        </message>
        <message>
            <source> UFO出現あり ＋３０００点</source>
            <translation> UFO raids +3000 pts</translation>
        </message>
        <message>
            <source> 地震時々あり ＋３０００点</source>
            <translation> Quakes +3000 pts</translation>
        </message>
        <message>
            <source> 昼/夕/夜あり ＋３０００点</source>
            <translation> Day/night +3000 pts</translation>
        </message>
        <message>
            <source>クリックする毎に変化します</source>
            <translation>Each click moves on to the next time of day</translation>
        </message>
        <message>
            <source>音声有り</source>
            <translation>Sound on</translation>
        </message>
        <message>
            <source>音声無し</source>
            <translation>Sound off</translation>
        </message>
        <message>
            <source>希望に向かって</source>
            <translation>Toward Hope</translation>
        </message>
        <message>
            <source>夕陽のむこう</source>
            <translation>Beyond the Sunset</translation>
        </message>
        <message>
            <source>星の輝き</source>
            <translation>Starlight</translation>
        </message>
        <message>
            <source>ＢＧＭ     　　音 量</source>
            <translation>Music volume</translation>
        </message>
        <message>
            <source>アクション    音 量</source>
            <translation>Effects volume</translation>
        </message>
        <message>
            <source>ＢＧＭ         音 程</source>
            <translation>Music pitch</translation>
        </message>
        <message>
            <source>左　 　　           　             右</source>
            <translation>Left                                           Right</translation>
        </message>
        <message>
            <source>内部リセット</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>昼/夕/夜</source>
            <translation>Day/night</translation>
        </message>
        <message>
            <source>緊急手段用として大事に使って下さい</source>
            <translation>A hand: keep it for emergencies</translation>
        </message>
        <message>
            <source>子供たちを集合させるのに使います。空に置くとなくなります</source>
            <translation>A flag: the children gather at it. Dropped in the air it is lost</translation>
        </message>
        <message>
            <source>ヘリ(定員５名)</source>
            <translation>Helicopter (carries 5)</translation>
        </message>
        <message>
            <source>右クリックと方向キーも使えます</source>
            <translation>Right-drag on the field or the arrow keys do it too</translation>
        </message>
        <message>
            <source>ＺとＸキーも使えます</source>
            <translation>The Z and X keys scroll too</translation>
        </message>
        <message>
            <source>手の残りがありません りんごを３個食べてね</source>
            <translation>No hands left: eat 3 apples for one</translation>
        </message>
        <message>
            <source>助けて～</source>
            <translation>Help me!</translation>
        </message>
        <message>
            <source>ゲームオーバーです。続けるには[はい]を選択し、デモに戻るときは[いいえ]を選択してください。</source>
            <translation>Game over.
Choose Yes to play again, or No to go back to the demo.</translation>
        </message>
        <message>
            <source>ゲーム中名前の変更ができるのは生存者のみです。</source>
            <translation>During a game only the names of the children still in play can be changed.</translation>
        </message>
        <message>
            <source>Kelvane　Ｖｅｒ　１．１．０　ヘルプ</source>
            <translation>Kelvane Ver 1.1.0 Help</translation>
        </message>
        <message>
            <source> %1位 %2</source>
            <translation>No%1 %2</translation>
        </message>
        <message>
            <source>画面を保存しました: %1</source>
            <translation>Picture saved: %1</translation>
        </message>
        <message>
            <source>画面を保存できません: %1</source>
            <translation>Cannot save the picture: %1</translation>
        </message>
        <message>
            <source>%1点</source>
            <translation>%1 pts</translation>
        </message>
        <message>
            <source>%1人</source>
            <translation>%1 kids</translation>
        </message>
        <message>
            <source>1人</source>
            <translation>1 kid</translation>
        </message>
        <message>
            <source>%1/秒</source>
            <translation>%1/s</translation>
        </message>
        <message>
            <source>ｺﾞｰﾙまであと %1m</source>
            <translation>%1 m to goal</translation>
        </message>
        <message>
            <source>%1 点/救助力</source>
            <translation>%1 pts</translation>
        </message>
        <message>
            <source>残り%1秒</source>
            <translation>%1 s left</translation>
        </message>
        <message>
            <source>地震警報　　　　　　　　　 　震度 %1 の地震です         注意してください</source>
            <translation>Earthquake!
A quake of strength %1.
Watch out.</translation>
        </message>
        <message>
            <source>%1人ロープにいます</source>
            <translation>%1 on the rope</translation>
        </message>
        <message>
            <source>　やったね！　ゴール　おめでとう！！　しかし、あなたの得点： %1 点はベスト１０外でした｡　　次回　上位得点ランクを目指して頑張ってください。　             続けるには [はい] を選択し、デモに戻るときは [いいえ] を選択してください。</source>
            <translation>Goal! Well done!
Your score of %1 points is not in the best 10 this time.
Aim for the top 10 next time!
Choose Yes to play again, or No to go back to the demo.</translation>
        </message>
        <message>
            <source>　やったね！　ゴール　おめでとう！！　あなたの得点： %1 点は　ベスト 第 %2 位 です。　　　　　　　　　　　　　　　　　　　　　　　あなたの名前をコンボＢＯＸ内に登録できます。　　　登録するには [はい] を選択し、入力後「上位得点 記録者 の保存」ボタンを押してください。　　　　登録しないときは [いいえ] を選択してください。 　　次回も、上位得点ランクを目指して頑張ってください。　</source>
            <translation>Goal! Well done!
Your score of %1 points is number %2 in the best 10.
You can put your name in the best-10 list:
choose Yes, type your name and press "Save my top-10 name".
Choose No to leave it out.
Aim for the top again next time!</translation>
        </message>
        <message>
            <source>記録を保存できませんでした。
%1</source>
            <translation>The records could not be saved.
%1</translation>
        </message>
    </context>
    <context>
        <name>Label89</name>
        <message>
            <source>%1人</source>
            <translation>%1</translation>
        </message>
        <message>
            <source>1人</source>
            <translation>1</translation>
        </message>
    </context>
</TS>
