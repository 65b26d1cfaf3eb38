<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory: the command needs more memory than is available.</source>
        <translation>メモリーが足りません: このコマンドには、使えるメモリーより多くのメモリーが必要です。</translation>
    </message>
    <message>
        <source>The command failed with an unknown error.</source>
        <translation>不明なエラーでコマンドが失敗しました。</translation>
    </message>
</context>
<context>
    <name>AxisTime</name>
    <message>
        <source>HJD and BJD need the star&apos;s position</source>
        <translation>HJD と BJD には星の位置が必要です</translation>
    </message>
</context>
<context>
    <name>BandMinima</name>
    <message>
        <source>No observations of the band lie in the range</source>
        <translation>範囲内にこのバンドの観測がありません</translation>
    </message>
    <message>
        <source>%1: the two methods differ by more than 3 combined standard errors</source>
        <translation>%1: 二つの方法の結果が、合成した標準誤差の 3 倍を超えて食い違っています</translation>
    </message>
</context>
<context>
    <name>BandSelection</name>
    <message>
        <source>give the bands, for example VB or V,Vis.</source>
        <translation>バンドを書いてください (例: VB や V,Vis.)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds an empty band name: separate the names by single commas, for example V,Vis.</source>
        <translation>「%1」に空のバンド名があります: 名前はコンマ一つで区切ってください (例: V,Vis.)</translation>
    </message>
</context>
<context>
    <name>CalendarTime</name>
    <message>
        <source>year %1</source>
        <translation>%1 年</translation>
    </message>
    <message>
        <source>month %1</source>
        <translation>%1 月</translation>
    </message>
    <message>
        <source>day %1 of month %2 (%3-%2 has %4 days)</source>
        <translation>%2 月 %1 日 (%3-%2 は %4 日まで)</translation>
    </message>
    <message>
        <source>hour %1</source>
        <translation>%1 時</translation>
    </message>
    <message>
        <source>minute %1</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>second %1</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>not a real date: %1 has %2 characters, not the 14 digits of YYYYMMDDhhmmss</source>
        <translation>実在しない日時です: %1 は %2 文字で、YYYYMMDDhhmmss の 14 桁ではありません</translation>
    </message>
    <message>
        <source>not a real date: character %1 of %2 is not a digit</source>
        <translation>実在しない日時です: %2 の %1 文字目が数字ではありません</translation>
    </message>
    <message>
        <source>not a real date: %1 in %2</source>
        <translation>実在しない日時です: %2 の %1</translation>
    </message>
</context>
<context>
    <name>CheckedMath</name>
    <message>
        <source>Invalid floating-point operation</source>
        <translation>浮動小数点数の無効な演算です</translation>
    </message>
    <message>
        <source>Floating-point division by zero</source>
        <translation>浮動小数点数のゼロ除算です</translation>
    </message>
    <message>
        <source>Floating-point overflow</source>
        <translation>浮動小数点数のオーバーフローです</translation>
    </message>
    <message>
        <source>Integer division by zero</source>
        <translation>整数のゼロ除算です</translation>
    </message>
    <message>
        <source>Integer overflow</source>
        <translation>整数のオーバーフローです</translation>
    </message>
</context>
<context>
    <name>CheckedWrite</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2; the file there was left as it was.</source>
        <translation>「%1」に書き込めません: %2。元のファイルはそのまま残してあります。</translation>
    </message>
</context>
<context>
    <name>ColumnChoice</name>
    <message>
        <source>The column choice is empty; give it as time=JD,mag=Magnitude</source>
        <translation>列の指定が空です。time=JD,mag=Magnitude のように指定してください</translation>
    </message>
    <message>
        <source>%1 in the column choice is not of the form key=column</source>
        <translation>列の指定の %1 が キー=列名 の形ではありません</translation>
    </message>
    <message>
        <source>%1 in the column choice names no column</source>
        <translation>列の指定の %1 に列名がありません</translation>
    </message>
    <message>
        <source>%1 is given twice in the column choice</source>
        <translation>列の指定で %1 が二度指定されています</translation>
    </message>
    <message>
        <source>time-scale must be jd, hjd, bjd or iso, not %1</source>
        <translation>time-scale は jd、hjd、bjd、iso のいずれかです(%1 は使えません)</translation>
    </message>
    <message>
        <source>%1 is not a column key; the keys are time, mag, err, band, observer, star and time-scale</source>
        <translation>%1 は列のキーではありません。キーは time、mag、err、band、observer、star、time-scale です</translation>
    </message>
</context>
<context>
    <name>DecodeBlock</name>
    <message>
        <source>Line %1: </source>
        <translation>%1 行目: </translation>
    </message>
</context>
<context>
    <name>DecodeObservation</name>
    <message>
        <source>expected 4 fields, found %1 (list index %1 out of bounds)</source>
        <translation>欄が 4 つ必要ですが、%1 個しかありません (リストの添字 %1 は範囲外)</translation>
    </message>
</context>
<context>
    <name>EclipseProfile</name>
    <message>
        <source>The model fit needs at least 7 points at distinct times; the range has %1</source>
        <translation>モデルの当てはめには異なる時刻の点が 7 点以上必要です。範囲内の点は %1 点です</translation>
    </message>
    <message>
        <source>Not enough memory for the model fit of %1 points</source>
        <translation>%1 点のモデルの当てはめに必要なメモリーが足りません</translation>
    </message>
    <message>
        <source>The model fit did not converge (%1 after %2 iterations)</source>
        <translation>モデルの当てはめが収束しませんでした (%2 回の反復の後: %1)</translation>
    </message>
    <message>
        <source>Not enough memory for the model fit&apos;s covariance</source>
        <translation>モデルの当てはめの共分散に必要なメモリーが足りません</translation>
    </message>
    <message>
        <source>The fitted profile is brighter in the middle: the range shows a maximum, not a minimum</source>
        <translation>当てはめた曲線は中央で明るくなっています: この範囲にあるのは極小ではなく極大です</translation>
    </message>
    <message>
        <source>The fitted depth does not stand out of the scatter: the range shows no clear minimum</source>
        <translation>当てはめた深さがばらつきに埋もれています: この範囲にははっきりした極小がありません</translation>
    </message>
    <message>
        <source>The fitted minimum lies at the range&apos;s edge: choose a range that holds both branches of the minimum</source>
        <translation>当てはめた極小が範囲の端にあります: 極小の前後の両側を含む範囲を選んでください</translation>
    </message>
</context>
<context>
    <name>Ephemeris</name>
    <message>
        <source>The ephemeris&apos;s epoch and the time must be finite numbers</source>
        <translation>変光要素の元期と時刻は有限の数でなければなりません</translation>
    </message>
    <message>
        <source>The ephemeris&apos;s period must be a positive number of days</source>
        <translation>変光要素の周期は正の日数でなければなりません</translation>
    </message>
    <message>
        <source>The time lies too many periods from the ephemeris&apos;s epoch</source>
        <translation>時刻が変光要素の元期から離れすぎています (周期の数が多すぎます)</translation>
    </message>
</context>
<context>
    <name>EphemerisFit</name>
    <message>
        <source>The ephemeris&apos;s period must be a positive number of days</source>
        <translation>変光要素の周期は正の日数でなければなりません</translation>
    </message>
    <message>
        <source>A time of minimum, its cycle or its σ is not a finite number</source>
        <translation>極小時刻、その周期番号、またはその σ が有限の数ではありません</translation>
    </message>
    <message>
        <source>A quadratic ephemeris needs at least 4 minima at 3 or more different cycles</source>
        <translation>2 次の変光要素には、3 つ以上の異なる周期番号にわたる 4 個以上の極小が必要です</translation>
    </message>
    <message>
        <source>A linear ephemeris needs at least 3 minima at 2 or more different cycles</source>
        <translation>1 次の変光要素には、2 つ以上の異なる周期番号にわたる 3 個以上の極小が必要です</translation>
    </message>
    <message>
        <source>The ephemeris fit failed: %1</source>
        <translation>変光要素の当てはめに失敗しました: %1</translation>
    </message>
</context>
<context>
    <name>ExploreLine</name>
    <message>
        <source>no filter letter in %1</source>
        <translation>%1 にフィルターの文字がありません</translation>
    </message>
</context>
<context>
    <name>FollowedFile</name>
    <message>
        <source>&quot;%1&quot; grew by %2; reading it</source>
        <translation>%2 増えた「%1」の読み込み</translation>
    </message>
</context>
<context>
    <name>FormatReader</name>
    <message>
        <source>Reading %1 observations</source>
        <translation>%1 件の観測の読み込み</translation>
    </message>
</context>
<context>
    <name>KweeVanWoerden</name>
    <message>
        <source>Only %1 pairs of points fold about the faintest point (3 are needed): it lies too near the range&apos;s edge; choose a range that holds both branches of the minimum</source>
        <translation>最も暗い点で折り返して重なる点の組が %1 組しかありません (3 組必要です): 最も暗い点が範囲の端に近すぎます。極小の前後の両側を含む範囲を選んでください</translation>
    </message>
    <message>
        <source>Kwee-van Woerden needs at least 7 points at distinct times; the range has %1</source>
        <translation>Kwee-van Woerden 法には異なる時刻の点が 7 点以上必要です。範囲内の点は %1 点です</translation>
    </message>
    <message>
        <source>S(T) has no minimum near the faintest point: the range shows no clear minimum</source>
        <translation>最も暗い点の近くで S(T) が極小になりません: この範囲にははっきりした極小がありません</translation>
    </message>
    <message>
        <source>The curve is not fainter in the middle of the range than at both ends: the range shows no minimum</source>
        <translation>範囲の中央が両端より暗くなっていません: この範囲には極小がありません</translation>
    </message>
    <message>
        <source>A gap of %1 min between the points is bridged by a straight line; the Kwee-van Woerden time may be biased</source>
        <translation>点の間の %1 分の欠測を直線でつないでいます。Kwee-van Woerden 法の時刻に偏りがあるかもしれません</translation>
    </message>
</context>
<context>
    <name>LightPoints</name>
    <message>
        <source>Point %1 has a time or magnitude that is not a finite number</source>
        <translation>点 %1 の時刻か等級が有限の数ではありません</translation>
    </message>
</context>
<context>
    <name>LineStore</name>
    <message>
        <source>list index %1 out of bounds (count %2)</source>
        <translation>リストの添字 %1 は範囲外です (要素数 %2)</translation>
    </message>
</context>
<context>
    <name>ListOutputs</name>
    <message>
        <source>The lists &quot;%1&quot; and &quot;%2&quot; would both be written to &quot;%3&quot;; nothing was written. Rename one of them, or write them into different folders.</source>
        <translation>リスト「%1」と「%2」はどちらも「%3」に書き出されることになるため、何も書き出しませんでした。どちらかの名前を変えるか、別々のフォルダーに書き出してください。</translation>
    </message>
</context>
<context>
    <name>LoadLines</name>
    <message>
        <source>&quot;%1&quot; is %2; loading it</source>
        <translation>%2 ある「%1」の読み込み</translation>
    </message>
    <message>
        <source>%1: the file has more than %2 lines, more than the line store can count</source>
        <translation>%1: ファイルが %2 行を超えていて、行の数を数えきれません</translation>
    </message>
</context>
<context>
    <name>Memo</name>
    <message>
        <source>Listing 1 line</source>
        <translation>1 行の一覧表示</translation>
    </message>
    <message>
        <source>Listing %1 lines</source>
        <translation>%1 行の一覧表示</translation>
    </message>
</context>
<context>
    <name>MemoryBudget</name>
    <message>
        <source>%1 needs about %2 of memory, more than the %3 this system can spare (%4 available, less %5 kept free).</source>
        <translation>%1には約 %2 のメモリーが必要ですが、このシステムで使えるのは %3 までです (空きは %4 で、そのうち %5 は残しておきます)。</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 バイト</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 バイト</translation>
    </message>
</context>
<context>
    <name>MinimaCsv</name>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation>%1 行目、列 %2: %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number</source>
        <translation>「%1」は数ではありません</translation>
    </message>
    <message>
        <source>The file has no time column: its header names none of bjd_tdb, hjd_utc and jd_utc that every row fills</source>
        <translation>ファイルに時刻の列がありません: 見出しに、すべての行が埋まった bjd_tdb、hjd_utc、jd_utc のどれもありません</translation>
    </message>
    <message>
        <source>a σ must be a positive number of days</source>
        <translation>σ は正の日数でなければなりません</translation>
    </message>
    <message>
        <source>the type is p (primary) or s (secondary), not &apos;%1&apos;</source>
        <translation>種別は p (主極小) か s (副極小) で、「%1」ではありません</translation>
    </message>
</context>
<context>
    <name>Minimum</name>
    <message>
        <source>All magnitudes in the range are the same: there is no minimum</source>
        <translation>範囲内の等級がすべて同じです: 極小はありません</translation>
    </message>
</context>
<context>
    <name>ObservationExport</name>
    <message>
        <source>%1 &quot;%2&quot; cannot be written in an AAVSO file (ASCII without commas)</source>
        <translation>%1「%2」は AAVSO ファイルに書けません (コンマを含まない ASCII 文字だけが書けます)</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; must have 1 to %3 characters in an AAVSO file</source>
        <translation>AAVSO ファイルの%1は 1～%3 文字でなければなりません:「%2」</translation>
    </message>
    <message>
        <source>There are no observations to write</source>
        <translation>書き出す観測がありません</translation>
    </message>
    <message>
        <source>an AAVSO file holds one observer&apos;s observations; this line is &quot;%1&quot;&apos;s, the first is &quot;%2&quot;&apos;s</source>
        <translation>AAVSO ファイルには一人の観測者の観測しか入れられません。この行は「%1」の観測で、最初の行は「%2」の観測です</translation>
    </message>
    <message>
        <source>the observer code</source>
        <translation>観測者コード</translation>
    </message>
    <message>
        <source>the magnitude %1 cannot be written in an AAVSO file</source>
        <translation>等級 %1 は AAVSO ファイルに書けません</translation>
    </message>
    <message>
        <source>the magnitude %1 is longer than the 8 characters of an AAVSO file</source>
        <translation>等級 %1 は AAVSO ファイルの 8 文字に収まりません</translation>
    </message>
    <message>
        <source>the star name</source>
        <translation>星名</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; cannot begin with # in an AAVSO file (a line that does is a comment)</source>
        <translation>AAVSO ファイルでは%1「%2」を # で始めることはできません (# で始まる行はコメントです)</translation>
    </message>
    <message>
        <source>the observation type &quot;%1&quot; is none of CCD, DSLR and PEP</source>
        <translation>観測の種類「%1」は CCD、DSLR、PEP のいずれでもありません</translation>
    </message>
    <message>
        <source>the band &quot;%1&quot; has no AAVSO filter code, which an AAVSO Extended file needs (U, B, V, R, I, TG, CV, …)</source>
        <translation>バンド「%1」には AAVSO のフィルター記号がありません。AAVSO Extended ファイルにはそれが必要です (U, B, V, R, I, TG, CV など)</translation>
    </message>
</context>
<context>
    <name>ObservationSet</name>
    <message>
        <source>The list has more than %1 lines, more than the view can count</source>
        <translation>リストの行数が %1 行を超えていて、詳細表示では数えきれません</translation>
    </message>
    <message>
        <source>line %1 gives its time as %2: give the star&apos;s position (--ra and --dec, or Star…) to turn it into UT</source>
        <translation>%1 行目の時刻は %2 です。UT に直すには星の位置 (--ra と --dec、または「星…」) を指定してください</translation>
    </message>
</context>
<context>
    <name>OutputGuard</name>
    <message>
        <source>a PNG picture</source>
        <translation>PNG 画像</translation>
    </message>
    <message>
        <source>an SVG picture</source>
        <translation>SVG 画像</translation>
    </message>
    <message>
        <source>a PDF document</source>
        <translation>PDF 文書</translation>
    </message>
    <message>
        <source>a CSV table written by kurlo</source>
        <translation>kurlo が書き出した CSV 表</translation>
    </message>
    <message>
        <source>an AAVSO Extended file</source>
        <translation>AAVSO Extended 形式のファイル</translation>
    </message>
    <message>
        <source>Cannot save the picture to &quot;%1&quot;: %2; nothing was written.</source>
        <translation>画像を「%1」に保存できません: %2。何も書き出していません。</translation>
    </message>
    <message>
        <source>Cannot save the observations to &quot;%1&quot;: %2; nothing was written.</source>
        <translation>観測を「%1」に保存できません: %2。何も書き出していません。</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>ファイルではなくデバイスです</translation>
    </message>
    <message>
        <source>it is a pipe, not a file</source>
        <translation>ファイルではなくパイプです</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>ファイルではなくソケットです</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is the observation list &quot;%1&quot;</source>
        <translation>観測リスト「%1」そのものです</translation>
    </message>
    <message>
        <source>the file there cannot be read to check that it is %1 (%2)</source>
        <translation>そこにあるファイルが%1かどうか確かめるために読むことができません (%2)</translation>
    </message>
    <message>
        <source>the file there is not %1</source>
        <translation>そこにあるファイルは%1ではありません</translation>
    </message>
    <message>
        <source>a periodogram written by kurlo</source>
        <translation>kurlo が書き出したピリオドグラム</translation>
    </message>
    <message>
        <source>Cannot save the periodogram to &quot;%1&quot;: %2; nothing was written.</source>
        <translation>ピリオドグラムを「%1」に保存できません: %2。何も書き出していません。</translation>
    </message>
</context>
<context>
    <name>Periods</name>
    <message>
        <source>There are no observations to fold.</source>
        <translation>位相を折りたたむ観測がありません。</translation>
    </message>
    <message>
        <source>The period is not a positive number.</source>
        <translation>周期が正の数ではありません。</translation>
    </message>
    <message>
        <source>The number of harmonics, %1, is not between 1 and 10.</source>
        <translation>調和項の数 %1 が 1 から 10 の範囲にありません。</translation>
    </message>
    <message>
        <source>A Fourier series of %1 harmonics needs at least %2 observations; there are %3.</source>
        <translation>%1 次のフーリエ級数には少なくとも %2 個の観測が必要ですが、%3 個しかありません。</translation>
    </message>
    <message>
        <source>The observations do not cover enough of the cycle for a Fourier series of %1 harmonics.</source>
        <translation>観測が位相の十分な範囲を覆っていないため、%1 次のフーリエ級数を当てはめられません。</translation>
    </message>
    <message>
        <source>A period search needs at least 4 observations; there are %1.</source>
        <translation>周期解析には少なくとも 4 個の観測が必要ですが、%1 個しかありません。</translation>
    </message>
    <message>
        <source>An observation&apos;s time is not a number.</source>
        <translation>観測の時刻が数値ではありません。</translation>
    </message>
    <message>
        <source>All observations have the same time: there is no period to search.</source>
        <translation>すべての観測が同じ時刻です。探す周期がありません。</translation>
    </message>
    <message>
        <source>The least period, %1 d, is not a positive number.</source>
        <translation>最短周期 %1 日が正の数ではありません。</translation>
    </message>
    <message>
        <source>The greatest period, %1 d, is not a positive number.</source>
        <translation>最長周期 %1 日が正の数ではありません。</translation>
    </message>
    <message>
        <source>The least period, %1 d, is not below the greatest, %2 d.</source>
        <translation>最短周期 %1 日が最長周期 %2 日より短くありません。</translation>
    </message>
    <message>
        <source>A periodogram needs at least 2 frequencies.</source>
        <translation>ピリオドグラムには少なくとも 2 個の周波数が必要です。</translation>
    </message>
    <message>
        <source>A periodogram of %1 frequencies is more than the 2,147,483,648 kurlo evaluates.</source>
        <translation>%1 個の周波数のピリオドグラムは、kurlo が計算できる 2,147,483,648 個を超えています。</translation>
    </message>
    <message>
        <source>The oversampling, %1, is not a positive number.</source>
        <translation>オーバーサンプリング %1 が正の数ではありません。</translation>
    </message>
    <message>
        <source>There is not enough memory for the periodogram.</source>
        <translation>ピリオドグラムに必要なメモリーがありません。</translation>
    </message>
    <message>
        <source>An observation&apos;s time or magnitude is not a number.</source>
        <translation>観測の時刻または等級が数値ではありません。</translation>
    </message>
    <message>
        <source>All magnitudes are the same: there is no variation to search.</source>
        <translation>すべての等級が同じです。探す変光がありません。</translation>
    </message>
    <message>
        <source>A periodogram of %1 frequencies</source>
        <translation>%1 個の周波数のピリオドグラム</translation>
    </message>
</context>
<context>
    <name>ReadObservationFile</name>
    <message>
        <source>The file has more than %1 lines</source>
        <translation>ファイルが %1 行を超えています</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has more than %2 lines</source>
        <translation>「%1」が %2 行を超えています</translation>
    </message>
</context>
<context>
    <name>RowFault</name>
    <message>
        <source>no value in the column %1</source>
        <translation>列 %1 に値がありません</translation>
    </message>
    <message>
        <source>%1 is not a valid time</source>
        <translation>%1 は正しい時刻ではありません</translation>
    </message>
    <message>
        <source>%1 is not a valid magnitude</source>
        <translation>%1 は正しい等級ではありません</translation>
    </message>
    <message>
        <source>%1 is not a valid magnitude error</source>
        <translation>%1 は正しい等級の誤差ではありません</translation>
    </message>
    <message>
        <source>the row has too few fields (%1)</source>
        <translation>行の項目が足りません(%1 個)</translation>
    </message>
    <message>
        <source>%1 is not a parameter this format allows</source>
        <translation>%1 はこの形式で使えるパラメーターではありません</translation>
    </message>
    <message>
        <source>the date type %1 is not JD or HJD</source>
        <translation>日付の種類 %1 は JD でも HJD でもありません</translation>
    </message>
    <message>
        <source>the band %1 is one more than the 65,536 bands kurlo tells apart</source>
        <translation>バンド %1 は kurlo が区別できる 65,536 個のバンドを超えています</translation>
    </message>
</context>
<context>
    <name>SkyCoordinates</name>
    <message>
        <source>%1 &quot;%2&quot;: %3</source>
        <translation>%1「%2」: %3</translation>
    </message>
    <message>
        <source>Right ascension</source>
        <translation>赤経</translation>
    </message>
    <message>
        <source>Declination</source>
        <translation>赤緯</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>数ではありません</translation>
    </message>
    <message>
        <source>must be at most %1 degrees</source>
        <translation>%1 度以下でなければなりません</translation>
    </message>
    <message>
        <source>more than three fields</source>
        <translation>区切られた部分が 3 つより多くあります</translation>
    </message>
    <message>
        <source>field %1 is not a number</source>
        <translation>%1 番目の部分が数ではありません</translation>
    </message>
    <message>
        <source>the hours must be at most %1</source>
        <translation>時は %1 以下でなければなりません</translation>
    </message>
    <message>
        <source>the degrees must be at most %1</source>
        <translation>度は %1 以下でなければなりません</translation>
    </message>
    <message>
        <source>the minutes must be below 60</source>
        <translation>分は 60 未満でなければなりません</translation>
    </message>
    <message>
        <source>the seconds must be below 60</source>
        <translation>秒は 60 未満でなければなりません</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>空です</translation>
    </message>
    <message>
        <source>must not be negative</source>
        <translation>負の値にはできません</translation>
    </message>
    <message>
        <source>must be below 24 hours</source>
        <translation>24 時間未満でなければなりません</translation>
    </message>
    <message>
        <source>must be below 360 degrees</source>
        <translation>360 度未満でなければなりません</translation>
    </message>
    <message>
        <source>must lie between -90 and +90 degrees</source>
        <translation>-90 度から +90 度の間でなければなりません</translation>
    </message>
</context>
<context>
    <name>StarMinima</name>
    <message>
        <source>The table of minima has no column %1</source>
        <translation>極小の表に列 %1 がありません</translation>
    </message>
    <message>
        <source>Line %1 of the table of minima cannot be read</source>
        <translation>極小の表の %1 行目を読めません</translation>
    </message>
    <message>
        <source>The file has no time column: its header names none of time, bjd_tdb, hjd_utc and jd_utc</source>
        <translation>ファイルに時刻の列がありません: 見出しに time、bjd_tdb、hjd_utc、jd_utc のどれもありません</translation>
    </message>
    <message>
        <source>the time &apos;%1&apos; is not a number</source>
        <translation>時刻「%1」は数ではありません</translation>
    </message>
    <message>
        <source>the σ &apos;%1&apos; is not a positive number</source>
        <translation>σ「%1」は正の数ではありません</translation>
    </message>
    <message>
        <source>the type is p or s, not &apos;%1&apos;</source>
        <translation>種別は p か s で、「%1」ではありません</translation>
    </message>
</context>
<context>
    <name>TableReader</name>
    <message>
        <source>The column &quot;%1&quot; chosen for %2 is not in the file&apos;s header</source>
        <translation>%2 に指定した列「%1」がファイルの見出し行にありません</translation>
    </message>
    <message>
        <source>The file&apos;s header has no time column (%1); choose one with time=COLUMN</source>
        <translation>ファイルの見出し行に時刻の列(%1)がありません。time=列名 で指定してください</translation>
    </message>
    <message>
        <source>The file&apos;s header has no magnitude column (%1); choose one with mag=COLUMN</source>
        <translation>ファイルの見出し行に等級の列(%1)がありません。mag=列名 で指定してください</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>it is a directory, not a file</source>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>ファイルではなく名前付きパイプです</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>ファイルではなくデバイスです</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>ファイルではなくソケットです</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>ファイルが見つかりません:「%1」</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>「%1」を開けません: %2</translation>
    </message>
    <message>
        <source>Error reading &quot;%1&quot;: %2</source>
        <translation>「%1」の読み込み中にエラーが起きました: %2</translation>
    </message>
</context>
<context>
    <name>TextToFloat</name>
    <message>
        <source>&apos;%1&apos; is not a valid number</source>
        <translation>「%1」は正しい数ではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is beyond the range of a floating-point number</source>
        <translation>「%1」は浮動小数点数の範囲を超えています</translation>
    </message>
</context>
<context>
    <name>TimeScales</name>
    <message>
        <source>The time JD %1 lies outside the years 1960 to 9999, where UTC is defined</source>
        <translation>時刻 JD %1 は、UTC が定義されている 1960～9999 年の外にあります</translation>
    </message>
    <message>
        <source>ERFA cannot convert the time JD %1 from UTC</source>
        <translation>ERFA で時刻 JD %1 を UTC から変換できません</translation>
    </message>
    <message>
        <source>The star&apos;s coordinates are not a position on the sky</source>
        <translation>星の座標が天球上の位置になっていません</translation>
    </message>
    <message>
        <source>The time JD %1 lies outside the years 1900 to 2100, where ERFA gives the Earth&apos;s position</source>
        <translation>時刻 JD %1 は、ERFA が地球の位置を求められる 1900～2100 年の外にあります</translation>
    </message>
</context>
<context>
    <name>TimeText</name>
    <message>
        <source>no digits</source>
        <translation>数字がありません</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>数ではありません</translation>
    </message>
    <message>
        <source>as a Julian date it lies outside the years 0000–9999 (JD 1721059.5 to 5373484.5)</source>
        <translation>ユリウス日として 0000～9999 年 (JD 1721059.5～5373484.5) の外にあります</translation>
    </message>
    <message>
        <source>the date is not YYYY-MM-DD</source>
        <translation>日付が YYYY-MM-DD の形ではありません</translation>
    </message>
    <message>
        <source>the time of day is not hh:mm or hh:mm:ss</source>
        <translation>時刻が hh:mm か hh:mm:ss の形ではありません</translation>
    </message>
    <message>
        <source>the seconds are not two digits</source>
        <translation>秒が 2 桁ではありません</translation>
    </message>
    <message>
        <source>no digits after the decimal point of the seconds</source>
        <translation>秒の小数点の後に数字がありません</translation>
    </message>
    <message>
        <source>not a real date, %1</source>
        <translation>実在しない日時です (%1)</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>空です</translation>
    </message>
    <message>
        <source>it does not start with + or -</source>
        <translation>+ か - で始まっていません</translation>
    </message>
    <message>
        <source>no hours after the sign</source>
        <translation>符号の後に時間がありません</translation>
    </message>
    <message>
        <source>the minutes are not two digits after the hours</source>
        <translation>時間の後の分が 2 桁ではありません</translation>
    </message>
    <message>
        <source>more than 18 hours</source>
        <translation>18 時間を超えています</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a UTC offset: %2; give a sign and hours, with minutes if needed, such as +09:00, -05:30 or +9</source>
        <translation>「%1」は UTC からの時差として読めません: %2。符号と時間 (必要なら分も) を +09:00、-05:30、+9 のように書いてください</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a time: %2; give an ISO 8601 UT time such as 2026-10-14T13:30 or a Julian date such as 2461328.0625</source>
        <translation>「%1」は時刻として読めません: %2。2026-10-14T13:30 のような ISO 8601 の UT か、2461328.0625 のようなユリウス日で書いてください</translation>
    </message>
    <message>
        <source>&apos;%1&apos; where a digit was expected</source>
        <translation>数字のはずの所に「%1」があります</translation>
    </message>
    <message>
        <source>&apos;%1&apos; after the time</source>
        <translation>時刻の後に「%1」があります</translation>
    </message>
</context>
<context>
    <name>kurlo::CommandLine</name>
    <message>
        <source>Only one observation list can be opened, not %1.</source>
        <translation>開ける観測リストは一つだけです (%1 個指定されました)。</translation>
    </message>
    <message>
        <source>--render needs the name of the PNG file to write.</source>
        <translation>--render には書き出す PNG ファイルの名前が要ります。</translation>
    </message>
    <message>
        <source>--render needs the observation list to draw.</source>
        <translation>--render には描く観測リストが要ります。</translation>
    </message>
    <message>
        <source>--render draws %1 lists into a folder, and &quot;%2&quot; is not an existing folder.</source>
        <translation>--render は %1 個のリストをフォルダーに描き出しますが、「%2」は既存のフォルダーではありません。</translation>
    </message>
    <message>
        <source>--export needs the name of the picture to write.</source>
        <translation>--export には書き出す画像の名前が要ります。</translation>
    </message>
    <message>
        <source>--export needs the observation list to draw.</source>
        <translation>--export には描く観測リストが要ります。</translation>
    </message>
    <message>
        <source>--ra and --dec go together: give both or neither.</source>
        <translation>--ra と --dec は組で使います。両方を指定するか、どちらも指定しないでください。</translation>
    </message>
    <message>
        <source>--export-observations writes OUT.csv (CSV) or OUT.txt (AAVSO Extended File Format), not &quot;%1&quot;.</source>
        <translation>--export-observations が書き出すのは OUT.csv (CSV) か OUT.txt (AAVSO Extended File Format) で、「%1」は書き出せません。</translation>
    </message>
    <message>
        <source>--minimum needs the observation list to read.</source>
        <translation>--minimum には読む観測リストが要ります。</translation>
    </message>
    <message>
        <source>--export-observations needs the observation list to read.</source>
        <translation>--export-observations には読む観測リストが要ります。</translation>
    </message>
    <message>
        <source>--export-observations needs the name of the file to write.</source>
        <translation>--export-observations には書き出すファイルの名前が要ります。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: write WxH in pixels, for example 1200x800</source>
        <translation>「%1」は大きさではありません。ピクセル数を WxH で書いてください (例: 1200x800)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no pixel: a picture is at least 1x1</source>
        <translation>「%1」では画素がありません。画像は 1x1 以上です</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Julian date (M0, for example 2461328.3840)</source>
        <translation>「%1」はユリウス日ではありません (元期 M0、例: 2461328.3840)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a period in days above 0</source>
        <translation>「%1」は 0 より大きい日数の周期ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time scale: write jd (JD, UTC), hjd (HJD, UTC) or bjd (BJD, TDB)</source>
        <translation>「%1」は時刻系ではありません。jd (JD、UTC)、hjd (HJD、UTC)、bjd (BJD、TDB) のどれかを書いてください</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>「%1」というオプションはありません。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>「%1」の後に値がありません。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>「%1」は値を取りません。</translation>
    </message>
    <message>
        <source>--epoch and --period go together: give both or neither.</source>
        <translation>--epoch と --period は組で使います。両方を指定するか、どちらも指定しないでください。</translation>
    </message>
    <message>
        <source>--epoch-scale is the time scale of --epoch: give --epoch and --period too.</source>
        <translation>--epoch-scale は --epoch の時刻系です。--epoch と --period も指定してください。</translation>
    </message>
    <message>
        <source>--from lies after --to: the range holds no time.</source>
        <translation>--from が --to より後です。この範囲には時刻がありません。</translation>
    </message>
    <message>
        <source>--export writes a picture whose name ends in .png, .svg or .pdf, not &quot;%1&quot;.</source>
        <translation>--export が書き出すのは名前が .png、.svg、.pdf で終わる画像で、「%1」は書き出せません。</translation>
    </message>
    <message>
        <source>Only one of %1 can be given.</source>
        <translation>%1 のうち指定できるのは一つだけです。</translation>
    </message>
    <message>
        <source>--%1 is an option of %2.</source>
        <translation>--%1 は %2 のオプションです。</translation>
    </message>
    <message>
        <source>--%1 is an option of an AAVSO Extended file (OUT.txt), not of CSV.</source>
        <translation>--%1 は AAVSO Extended ファイル (OUT.txt) のオプションで、CSV のものではありません。</translation>
    </message>
    <message>
        <source>give the observer&apos;s code, for example KTA</source>
        <translation>観測者コードを指定してください (例: KTA)</translation>
    </message>
    <message>
        <source>--oc needs the CSV file of the times of minimum.</source>
        <translation>--oc には極小時刻の CSV ファイルが必要です。</translation>
    </message>
    <message>
        <source>--oc needs the period that counts the cycles: --period P.</source>
        <translation>--oc には周期番号を数える周期が必要です: --period P。</translation>
    </message>
    <message>
        <source>--oc reads one file of minima, not %1.</source>
        <translation>--oc が読む極小のファイルは一つで、%1 個ではありません。</translation>
    </message>
    <message>
        <source>An epoch in HJD or BJD needs the star&apos;s position: give --ra and --dec, or --epoch-scale jd.</source>
        <translation>HJD や BJD の元期には星の位置が要ります。--ra と --dec を指定するか、--epoch-scale jd にしてください。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of CCD, DSLR and PEP</source>
        <translation>「%1」は CCD、DSLR、PEP のいずれでもありません</translation>
    </message>
    <message>
        <source>--period needs the observation lists to search.</source>
        <translation>--period には解析する観測リストが必要です。</translation>
    </message>
    <message>
        <source>--periodogram needs the observation lists to search.</source>
        <translation>--periodogram には解析する観測リストが必要です。</translation>
    </message>
    <message>
        <source>--periodogram needs the name of the CSV file to write.</source>
        <translation>--periodogram には書き出す CSV ファイルの名前が必要です。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number above 0</source>
        <translation>「%1」は 0 より大きい数ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of at least 2</source>
        <translation>「%1」は 2 以上の整数ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a method: write gls (Lomb-Scargle) or pdm (phase dispersion)</source>
        <translation>「%1」は解析法ではありません: gls (Lomb-Scargle 法) か pdm (位相分散極小法) と書いてください</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of harmonics from 1 to 10</source>
        <translation>「%1」は 1 から 10 までの調和項の数ではありません</translation>
    </message>
    <message>
        <source>--epoch and --harmonics go with --phase: give the period to fold on.</source>
        <translation>--epoch と --harmonics は --phase と一緒に使います: 位相を折りたたむ周期を指定してください。</translation>
    </message>
    <message>
        <source>--phase draws every observation folded: --from, --to and --follow do not go with it.</source>
        <translation>--phase はすべての観測を位相に折りたたんで描きます: --from、--to、--follow とは一緒に使えません。</translation>
    </message>
    <message>
        <source>--min-period must be below --max-period.</source>
        <translation>--min-period は --max-period より小さくなければなりません。</translation>
    </message>
    <message>
        <source>--multiband is a form of --method gls.</source>
        <translation>--multiband は --method gls の一つの形です。</translation>
    </message>
    <message>
        <source>--periodogram writes OUT.csv, not &quot;%1&quot;.</source>
        <translation>--periodogram が書き出すのは OUT.csv で、「%1」ではありません。</translation>
    </message>
    <message>
        <source>--follow follows one list, not %1.</source>
        <translation>--follow で監視できるリストは 1 つだけです (%1 個指定されました)。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time axis: write ut (the UT calendar), jd (JD, UTC), hjd (HJD, UTC) or bjd (BJD, TDB)</source>
        <translation>&quot;%1&quot; は時間軸ではありません: ut (UT の暦)、jd (JD、UTC)、hjd (HJD、UTC)、bjd (BJD、TDB) のどれかを書いてください</translation>
    </message>
    <message>
        <source>--time-axis does not go with --phase: the phase plot has no time axis.</source>
        <translation>--time-axis は --phase と一緒に使えません: 位相図には時間軸がありません。</translation>
    </message>
    <message>
        <source>--time-axis hjd and bjd need the star&apos;s position: give --ra and --dec.</source>
        <translation>--time-axis の hjd と bjd には星の位置が必要です: --ra と --dec を指定してください。</translation>
    </message>
    <message>
        <source>Usage: kurlo [FILE]
       kurlo --explore [FILE...]
       kurlo --render OUT.png FILE
       kurlo --render OUTDIR FILE...
       kurlo --export OUT.png|OUT.svg|OUT.pdf [--size WxH] [--from T] [--to T]
             [--bands BANDS] [--utc-offset +hh:mm] [--title] [--legend]
             [--stamp] [--error-bars] [--follow]
             [--time-axis ut|jd|hjd|bjd [--ra RA --dec DEC]] FILE...
       kurlo --export OUT --phase P [--epoch T0] [--harmonics N] [--size WxH]
             [--bands BANDS] [--error-bars] FILE
       kurlo --minimum [--from T] [--to T] [--bands BANDS] [--ra RA --dec DEC]
             [--epoch M0 --period P [--epoch-scale jd|hjd|bjd]]
             [--utc-offset +hh:mm] [--columns CHOICE] FILE...
       kurlo --export-observations OUT.csv|OUT.txt [--from T] [--to T]
             [--bands BANDS] [--ra RA --dec DEC] [--utc-offset +hh:mm]
             [--observer CODE] [--star-name NAME] [--obstype CCD|DSLR|PEP] FILE...
       kurlo --oc --period P [--epoch M0] [--quadratic] MINIMA.csv
       kurlo --period [--min-period P] [--max-period P] [--oversample K]
             [--frequencies N] [--method gls|pdm] [--multiband] [--each]
             [the options of --export-observations] FILE...
       kurlo --periodogram OUT.csv [the options of --period] FILE...

Draws the light curve of a variable star from a plain-text observation list.

  FILE                 open the window and load this observation list
  --render OUT.png FILE
                       draw the list without a window and write the picture as PNG
  --render OUTDIR FILE...
                       draw each list into the existing folder OUTDIR, as
                       OUTDIR/NAME.png for a list NAME.txt; a list that cannot be
                       drawn is named on stderr and the others are still drawn
  --explore [FILE...] open the window and the Explore view, on these files as one star
  --export OUT FILE    write the Explore view of the list without a window: PNG, SVG or
                       PDF by the name&apos;s extension
    --size WxH         the picture&apos;s size in pixels (1000x640 unless given)
    --title            the star and the night (or the dates shown) above the picture
    --legend           a legend of the bands shown
    --stamp            the times of the last observation and of writing below it
    --error-bars       each observation&apos;s error as a bar of plus and minus sigma
    --follow           write it again after each change of the list, until SIGINT
                       or SIGTERM
    --time-axis ut|jd|hjd|bjd
                       the time axis in UT dates and times (unless given), JD (UTC),
                       HJD (UTC) or BJD (TDB); hjd and bjd with --ra and --dec
    --phase P          the phase plot on the period P in days, each observation at
                       phase and phase + 1, with a Fourier fit of each band
    --epoch T0         its epoch, a JD (UTC); the faintest observation unless given
    --harmonics N      the harmonics of the fit, 1 to 10 (3 unless given)
  --minimum FILE       print the time of minimum of each band as CSV: Kwee-van Woerden
                       and a model fit, in JD(UTC), HJD(UTC) and BJD(TDB), with the
                       range measured, and E and O-C with an ephemeris
    --epoch M0 --period P  the ephemeris: M0 a Julian date of minimum, P in days
    --epoch-scale jd|hjd|bjd  the time scale of M0 (hjd unless given)
  --export-observations OUT FILE
                       write the observations as CSV (OUT.csv) or in the AAVSO
                       Extended File Format (OUT.txt), one observer&apos;s only
    --observer CODE    only this observer&apos;s observations; #OBSCODE of the AAVSO file
    --star-name NAME   the star&apos;s name in the AAVSO file (V5678Cyg is V5678 Cyg
                       unless given)
    --obstype TYPE     #OBSTYPE of the AAVSO file: CCD (unless given), DSLR or PEP
  --period FILE...     print the strongest periods of the lists&apos; observations, taken
                       as one star, as CSV
  --periodogram OUT.csv FILE...
                       write the whole periodogram as CSV
    --min-period P, --max-period P
                       the periods searched, in days (0.05 and the time span
                       unless given)
    --oversample K     frequencies per peak width 1/T (10 unless given)
    --frequencies N    N frequencies evenly spread instead
    --method gls|pdm   Lomb-Scargle (unless given) or phase dispersion
    --multiband        Lomb-Scargle with one mean per band
    --each             each list a star of its own, searched in parallel
    --from T, --to T   the time range, both ends included: UT as 2026-10-14T13:30,
                       or a JD
    --bands BANDS      only these bands: V,Vis. (names), or VB (letters)
    --ra RA --dec DEC  the star&apos;s J2000 position (hh:mm:ss.s or degrees, +dd:mm:ss
                       or degrees), for HJD and BJD
    --utc-offset +hh:mm  the times in the list are UT plus this offset (+09:00: JST)
    --columns CHOICE   a table&apos;s columns by name, as time=JD,mag=Magnitude,err=Err,
                       band=Filter,observer=Obs (add time-scale=hjd|bjd|iso)
    FILE...            several files (nights, other programs&apos; files) are one star
  --oc --period P MINIMA.csv
                       fit an ephemeris to the times of minimum of a CSV (the rows
                       --minimum prints) and print it and each minimum&apos;s O-C as CSV;
                       the cycles are counted with the period P (days)
    --epoch M0         and this epoch (a JD; the earliest minimum unless given)
    --quadratic        fit M0 + P*E + Q*E^2 (a changing period)
  -h, --help           print this help and exit
  -v, --version        print the version and exit

Exit status: 0 when done, 1 when the work cannot be done, 2 when the command
line is wrong.
</source>
        <translation>使い方: kurlo [FILE]
        kurlo --explore [FILE...]
        kurlo --render OUT.png FILE
        kurlo --render OUTDIR FILE...
        kurlo --export OUT.png|OUT.svg|OUT.pdf [--size WxH] [--from T] [--to T]
              [--bands BANDS] [--utc-offset +hh:mm] [--title] [--legend]
              [--stamp] [--error-bars] [--follow]
              [--time-axis ut|jd|hjd|bjd [--ra RA --dec DEC]] FILE...
        kurlo --export OUT --phase P [--epoch T0] [--harmonics N] [--size WxH]
              [--bands BANDS] [--error-bars] FILE
        kurlo --minimum [--from T] [--to T] [--bands BANDS] [--ra RA --dec DEC]
              [--epoch M0 --period P [--epoch-scale jd|hjd|bjd]]
              [--utc-offset +hh:mm] [--columns CHOICE] FILE...
        kurlo --export-observations OUT.csv|OUT.txt [--from T] [--to T]
              [--bands BANDS] [--ra RA --dec DEC] [--utc-offset +hh:mm]
              [--observer CODE] [--star-name NAME] [--obstype CCD|DSLR|PEP] FILE...
        kurlo --oc --period P [--epoch M0] [--quadratic] MINIMA.csv
        kurlo --period [--min-period P] [--max-period P] [--oversample K]
              [--frequencies N] [--method gls|pdm] [--multiband] [--each]
              [--export-observations のオプション] FILE...
        kurlo --periodogram OUT.csv [--period のオプション] FILE...

テキスト形式の観測リストから変光星の光度曲線を描きます。

  FILE                 ウィンドウを開き、この観測リストを読み込む
  --render OUT.png FILE
                       ウィンドウなしでリストを描き、画像を PNG で書き出す
  --render OUTDIR FILE...
                       各リストを既存のフォルダー OUTDIR に描き出す
                       (リスト NAME.txt は OUTDIR/NAME.png)。描けないリストは
                       標準エラー出力に名前を出し、残りのリストは描き続ける
  --explore [FILE...] ウィンドウと詳細表示を開く (FILE があればそれらを一つの星として)
  --export OUT FILE    ウィンドウなしでリストの詳細表示を書き出す。拡張子により
                       PNG、SVG、PDF
    --size WxH         画像の大きさ (ピクセル。指定がなければ 1000x640)
    --title            画像の上に星と観測夜 (または表示した日付の範囲) を書く
    --legend           表示したバンドの凡例を入れる
    --stamp            最後の観測の時刻と書き出した時刻を画像の下に書く
    --error-bars       各観測の誤差をプラスマイナス σ の誤差棒で描く
    --follow           リストが変わるたびに書き出し直す (SIGINT か SIGTERM まで)
    --time-axis ut|jd|hjd|bjd
                       時間軸を UT の日付と時刻 (指定がなければ)、JD (UTC)、
                       HJD (UTC)、BJD (TDB) のどれで表すか。hjd と bjd には --ra と --dec
    --phase P          周期 P 日の位相図。各観測を位相と位相 + 1 に置き、
                       バンドごとにフーリエ級数を当てはめる
    --epoch T0         その元期 (JD、UTC)。指定がなければ最も暗い観測
    --harmonics N      当てはめの次数、1 から 10 (指定がなければ 3)
  --minimum FILE       各バンドの極小時刻を CSV で表示する: Kwee-van Woerden 法と
                       モデルの当てはめ、JD(UTC)、HJD(UTC)、BJD(TDB)。測った範囲と、
                       変光要素があれば E と O-C も
    --epoch M0 --period P  変光要素: M0 は極小のユリウス日 (元期)、P は日数の周期
    --epoch-scale jd|hjd|bjd  M0 の時刻系 (指定がなければ hjd)
  --export-observations OUT FILE
                       観測を CSV (OUT.csv) または AAVSO Extended File Format
                       (OUT.txt、観測者 1 人の観測だけ) で書き出す
    --observer CODE    この観測者の観測だけ。AAVSO ファイルの #OBSCODE
    --star-name NAME   AAVSO ファイルでの星名 (指定がなければ V5678Cyg は
                       V5678 Cyg)
    --obstype TYPE     AAVSO ファイルの #OBSTYPE: CCD (指定がなければ)、DSLR、PEP
  --period FILE...     リストの観測を一つの星として、強い周期を CSV で表示する
  --periodogram OUT.csv FILE...
                       ピリオドグラム全体を CSV で書き出す
    --min-period P, --max-period P
                       探す周期の範囲 (日。指定がなければ 0.05 と観測の期間)
    --oversample K     ピークの幅 1/T あたりの周波数の数 (指定がなければ 10)
    --frequencies N    代わりに N 個の周波数を等間隔に取る
    --method gls|pdm   Lomb-Scargle 法 (指定がなければ) か位相分散極小法
    --multiband        バンドごとに平均を取る Lomb-Scargle 法
    --each             各リストを別々の星として並列に解析する
    --from T, --to T   時間の範囲 (両端を含む): 2026-10-14T13:30 のような UT、
                       または JD
    --bands BANDS      これらのバンドだけ: V,Vis. (名前)、VB (文字)
    --ra RA --dec DEC  星の J2000 位置 (hh:mm:ss.s か度、+dd:mm:ss か度)。HJD と BJD 用
    --utc-offset +hh:mm  リストの時刻は UT にこの時差を足したもの (+09:00: JST)
    --columns CHOICE   表の列を名前で選ぶ。time=JD,mag=Magnitude,err=Err,
                       band=Filter,observer=Obs のように (time-scale=hjd|bjd|iso も可)
    FILE...            複数のファイル (夜ごとのリスト、他のプログラムのファイル) は 1 つの星
  --oc --period P MINIMA.csv
                       CSV の極小時刻 (--minimum が出力する行) に変光要素を当てはめ、
                       それと各極小の O-C を CSV で表示する。周期番号は周期 P (日) で数える
    --epoch M0         とこの元期 (JD。指定がなければ最も早い極小)
    --quadratic        M0 + P*E + Q*E^2 を当てはめる (周期の変化)
  -h, --help           この説明を表示して終了する
  -v, --version        バージョンを表示して終了する

終了ステータス: 終われば 0、作業ができなければ 1、コマンドラインが誤っていれば 2。
</translation>
    </message>
</context>
<context>
    <name>kurlo::ExploreOpen</name>
    <message>
        <source>Observation files (%1);;All files (*)</source>
        <translation>観測ファイル (%1);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>kurlo::ExportCommand</name>
    <message>
        <source>No observation of &quot;%1&quot; is in the time range given.</source>
        <translation>「%1」の観測は、指定した時間の範囲に一つもありません。</translation>
    </message>
    <message>
        <source>No observation of &quot;%1&quot; is in the picture.</source>
        <translation>「%1」の観測は、画像の中に一つもありません。</translation>
    </message>
</context>
<context>
    <name>kurlo::MarkerDetails</name>
    <message>
        <source>black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>gray</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>maroon</source>
        <translation>栗色</translation>
    </message>
    <message>
        <source>fuchsia</source>
        <translation>赤紫</translation>
    </message>
    <message>
        <source>Line %1
Time %2:%3:%4
Magnitude %5 (%6)
Star %7
Observer %8</source>
        <translation>行 %1
時刻 %2:%3:%4
等級 %5 (%6)
星 %7
観測者 %8</translation>
    </message>
</context>
<context>
    <name>kurlo::MeasureCommands</name>
    <message>
        <source>warning: line %1 is not shown: %2</source>
        <translation>警告: %1 行目は表示されません: %2</translation>
    </message>
    <message>
        <source>warning: the list has no band %1</source>
        <translation>警告: リストにバンド %1 はありません</translation>
    </message>
    <message>
        <source>no time of minimum found in the range</source>
        <translation>この範囲では極小時刻が求まりませんでした</translation>
    </message>
    <message>
        <source>No observations of the list lie in the range and bands asked for.</source>
        <translation>指定された範囲とバンドにリストの観測はありません。</translation>
    </message>
    <message>
        <source>The list has no observer &quot;%1&quot;; its observers: %2.</source>
        <translation>リストに観測者「%1」はいません。リストの観測者: %2。</translation>
    </message>
    <message>
        <source>%1; choose one with --observer CODE.</source>
        <translation>%1。--observer CODE で 1 人を選んでください。</translation>
    </message>
    <message>
        <source>warning: the lists name different stars (%1); they are read as one star</source>
        <translation>警告: リストの変光星名が異なります (%1)。1 つの星として読み込みます</translation>
    </message>
    <message>
        <source>warning: %1 line %2 is not shown: %3</source>
        <translation>警告: %1 の %2 行目は表示されません: %3</translation>
    </message>
    <message numerus="yes">
        <source>and %n more lines not shown</source>
        <translation>
            <numerusform>ほかに %n 行が表示されていません</numerusform>
        </translation>
    </message>
    <message>
        <source>warning: --bands %1 is read as the bands %2; for the band %1 write --bands %1,</source>
        <translation>警告: --bands %1 はバンド %2 と読みました。バンド %1 だけなら --bands %1, と書いてください</translation>
    </message>
</context>
<context>
    <name>kurlo::NativePath</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2; nothing was written.</source>
        <translation>「%1」を書き出せません: %2。何も書き出していません。</translation>
    </message>
</context>
<context>
    <name>kurlo::ObservationsFile</name>
    <message>
        <source>no observations are shown</source>
        <translation>表示中の観測がありません</translation>
    </message>
    <message>
        <source>an AAVSO file holds one observer&apos;s observations, and these are by %1 observers: %2</source>
        <translation>AAVSO ファイルには観測者 1 人の観測しか入れられませんが、これらの観測は %1 人の観測者によるものです: %2</translation>
    </message>
</context>
<context>
    <name>kurlo::PeriodCommands</name>
    <message>
        <source>The periodogram has no peak between the least and the greatest period.</source>
        <translation>最短周期と最長周期の間にピリオドグラムのピークがありません。</translation>
    </message>
    <message>
        <source>Cannot save the periodogram to &quot;%1&quot;: %2; nothing was written.</source>
        <translation>ピリオドグラムを「%1」に保存できません: %2。何も書き出していません。</translation>
    </message>
</context>
<context>
    <name>kurlo::PhaseView</name>
    <message>
        <source>Phase (P = %1 d)</source>
        <translation>位相 (P = %1 日)</translation>
    </message>
</context>
<context>
    <name>kurlo::PictureLabels</name>
    <message>
        <source>%1 UT</source>
        <translation>%1 UT</translation>
    </message>
    <message>
        <source>%1 to %2 UT</source>
        <translation>%1 〜 %2 UT</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>written %1 UT</source>
        <translation>書き出し %1 UT</translation>
    </message>
    <message>
        <source>Last observation %1 UT · %2</source>
        <translation>最後の観測 %1 UT · %2</translation>
    </message>
</context>
<context>
    <name>kurlo::SavePng</name>
    <message>
        <source>Cannot save the picture to &quot;%1&quot;: %2</source>
        <translation>画像を「%1」に保存できません: %2</translation>
    </message>
    <message>
        <source>the PNG could not be written</source>
        <translation>PNG を書き出せませんでした</translation>
    </message>
</context>
<context>
    <name>kurlo::StarMinimaFile</name>
    <message>
        <source>Cannot read the table of minima %1: %2</source>
        <translation>極小の表 %1 を読めません: %2</translation>
    </message>
    <message>
        <source>Cannot save the table of minima to %1: %2; the table there was left as it was.</source>
        <translation>極小の表を %1 に保存できません: %2。そこにある表は元のままです。</translation>
    </message>
</context>
<context>
    <name>kurlo::TBandsModel</name>
    <message>
        <source>Band</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Observations</source>
        <translation>観測数</translation>
    </message>
</context>
<context>
    <name>kurlo::TColumnDialog</name>
    <message>
        <source>Columns of %1</source>
        <translation>%1 の列</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>choose a column</source>
        <translation>列を選んでください</translation>
    </message>
    <message>
        <source>JD (UTC)</source>
        <translation>JD (UTC)</translation>
    </message>
    <message>
        <source>HJD (UTC)</source>
        <translation>HJD (UTC)</translation>
    </message>
    <message>
        <source>BJD (TDB)</source>
        <translation>BJD (TDB)</translation>
    </message>
    <message>
        <source>ISO date and time (UTC)</source>
        <translation>ISO 形式の日付と時刻 (UTC)</translation>
    </message>
    <message>
        <source>none, or the band of every row (V, Vis.)</source>
        <translation>なし、またはすべての行のバンド (V、Vis.)</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時刻:</translation>
    </message>
    <message>
        <source>Time scale:</source>
        <translation>時刻系:</translation>
    </message>
    <message>
        <source>Magnitude:</source>
        <translation>等級:</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>誤差:</translation>
    </message>
    <message>
        <source>Band:</source>
        <translation>バンド:</translation>
    </message>
    <message>
        <source>Observer:</source>
        <translation>観測者:</translation>
    </message>
    <message>
        <source>Star:</source>
        <translation>星:</translation>
    </message>
    <message>
        <source>The first rows:</source>
        <translation>最初の行:</translation>
    </message>
    <message>
        <source>On the command line: --columns %1</source>
        <translation>コマンドラインでは: --columns %1</translation>
    </message>
    <message>
        <source>Choose the time and the magnitude columns.</source>
        <translation>時刻と等級の列を選んでください。</translation>
    </message>
</context>
<context>
    <name>kurlo::TExploreFollow</name>
    <message>
        <source>&amp;Follow file</source>
        <translation>ファイルを監視(&amp;F)</translation>
    </message>
    <message>
        <source>Show the lines the list gets as it is written</source>
        <translation>書き込まれていくリストの行を表示します</translation>
    </message>
    <message>
        <source>Not following</source>
        <translation>監視していません</translation>
    </message>
    <message>
        <source>%1 is missing: following resumes when it is back</source>
        <translation>%1 が見つかりません。戻りしだい監視を再開します</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 を読めません: %2</translation>
    </message>
    <message>
        <source>last observation %1 UT</source>
        <translation>最新の観測 %1 UT</translation>
    </message>
    <message>
        <source>no observation yet</source>
        <translation>観測はまだありません</translation>
    </message>
    <message numerus="yes">
        <source>changed %n s ago</source>
        <translation>
            <numerusform>%n 秒前に変更</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>changed %n min ago</source>
        <translation>
            <numerusform>%n 分前に変更</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>changed %n h ago</source>
        <translation>
            <numerusform>%n 時間前に変更</numerusform>
        </translation>
    </message>
    <message>
        <source>Following: %1, %2</source>
        <translation>監視中: %1、%2</translation>
    </message>
</context>
<context>
    <name>kurlo::TExploreLists</name>
    <message>
        <source>Same star?</source>
        <translation>同じ星ですか?</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>%1 を読み込み中</translation>
    </message>
    <message>
        <source>Decoding %1</source>
        <translation>%1 を読み取り中</translation>
    </message>
    <message>
        <source>These files name another star than the lists before them: %1.

Are they the same star? Yes keeps them together; No leaves them out.</source>
        <translation>これらのファイルは、先に開いたリストと別の星の名前を示しています: %1。

同じ星ですか? 「はい」で一緒に表示し、「いいえ」でこれらを開きません。</translation>
    </message>
    <message>
        <source>Not following</source>
        <translation>監視していません</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 がありません</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 を読めません</translation>
    </message>
    <message>
        <source>Following: %1</source>
        <translation>監視中: %1</translation>
    </message>
    <message>
        <source>Files followed: %1</source>
        <translation>監視中のファイル: %1</translation>
    </message>
</context>
<context>
    <name>kurlo::TExplorePicture</name>
    <message>
        <source>Cannot save the picture to &quot;%1&quot;: %2</source>
        <translation>画像を「%1」に保存できません: %2</translation>
    </message>
    <message>
        <source>the size %1 × %2 is not between 1 and %3 pixels a side</source>
        <translation>大きさ %1 × %2 は一辺 1～%3 ピクセルの範囲にありません</translation>
    </message>
    <message>
        <source>the name must end in .png, .svg or .pdf</source>
        <translation>名前は .png、.svg、.pdf のどれかで終わる必要があります</translation>
    </message>
    <message>
        <source>the picture could not be drawn</source>
        <translation>画像を描けませんでした</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)</source>
        <translation>PNG 画像 (*.png);;SVG 図 (*.svg);;PDF 文書 (*.pdf)</translation>
    </message>
    <message>
        <source>Picture size</source>
        <translation>画像の大きさ</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Light curve</source>
        <translation>光度曲線</translation>
    </message>
    <message>
        <source>A PDF picture of %1 observations</source>
        <translation>%1 件の観測の PDF 画像</translation>
    </message>
</context>
<context>
    <name>kurlo::TExplorePlot</name>
    <message>
        <source>UT</source>
        <translation>UT</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>等級</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>全体を表示</translation>
    </message>
</context>
<context>
    <name>kurlo::TExploreWindow</name>
    <message>
        <source>Explore</source>
        <translation>詳細表示</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Save picture as…</source>
        <translation>名前を付けて画像を保存(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Copy picture</source>
        <translation>画像をコピー(&amp;C)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Marker size</source>
        <translation>点の大きさ</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Medium (as File draws)</source>
        <translation>中 (File の描画と同じ)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Very large</source>
        <translation>特大</translation>
    </message>
    <message>
        <source>Times in the list…</source>
        <translation>リストの時刻の時差 (UTC)…</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Observers</source>
        <translation>観測者</translation>
    </message>
    <message>
        <source>Lines not shown</source>
        <translation>表示しない行</translation>
    </message>
    <message>
        <source>Decoding %1</source>
        <translation>%1 を読み取り中</translation>
    </message>
    <message>
        <source>Explore — %1</source>
        <translation>詳細表示 — %1</translation>
    </message>
    <message>
        <source>No list is open: File ▸ Open… (Ctrl+O), or drop a list here.</source>
        <translation>リストが開かれていません: ファイル ▸ 開く… (Ctrl+O) で開くか、ここにリストをドロップしてください。</translation>
    </message>
    <message>
        <source>This list has no observation to show.</source>
        <translation>このリストには表示できる観測がありません。</translation>
    </message>
    <message>
        <source>%1 shown, %2 not shown</source>
        <translation>表示 %1、非表示 %2</translation>
    </message>
    <message>
        <source>%1 UT   JD %2   mag %3</source>
        <translation>%1 UT   JD %2   等級 %3</translation>
    </message>
    <message>
        <source>Times in the list</source>
        <translation>リストの時刻の時差 (UTC)</translation>
    </message>
    <message>
        <source>The times in this list are UT plus this offset (±hh:mm; +00:00 for UT, +09:00 for JST):</source>
        <translation>このリストの時刻は UT にこの時差を足したものです (±hh:mm。UT なら +00:00、JST なら +09:00):</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>Line %1 came after the list was read with File: File lists it.</source>
        <translation>%1 行目は File でリストを読んだ後に書き込まれた行です。File を押すと一覧に出ます。</translation>
    </message>
    <message>
        <source>Cancelled: File ▸ Open… (Ctrl+O) opens the list again.</source>
        <translation>取り消しました: ファイル ▸ 開く… (Ctrl+O) でリストを開き直せます。</translation>
    </message>
    <message>
        <source>Time of minimum</source>
        <translation>極小時刻</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Time of minimum: drag across the eclipse</source>
        <translation>極小時刻: 食をドラッグで選ぶ(&amp;T)</translation>
    </message>
    <message>
        <source>Time of minimum in the range in &amp;view</source>
        <translation>表示中の範囲で極小時刻(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Recompute the time of minimum</source>
        <translation>極小時刻を再計算(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Star…</source>
        <translation>星(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Export observations…</source>
        <translation>観測を書き出す(&amp;E)…</translation>
    </message>
    <message>
        <source>Export observations</source>
        <translation>観測を書き出す</translation>
    </message>
    <message>
        <source>CSV (*.csv);;AAVSO Extended (*.txt)</source>
        <translation>CSV (*.csv);;AAVSO Extended (*.txt)</translation>
    </message>
    <message>
        <source>&amp;Panels</source>
        <translation>パネル(&amp;P)</translation>
    </message>
    <message>
        <source>Cannot save the observations to &quot;%1&quot;: %2; pick one in the Observers panel. Nothing was written.</source>
        <translation>観測を「%1」に保存できません: %2。観測者パネルで 1 人を選んでください。何も書き出していません。</translation>
    </message>
    <message>
        <source>O − C</source>
        <translation>O − C</translation>
    </message>
    <message>
        <source>&amp;O − C diagram</source>
        <translation>O − C 図(&amp;O)</translation>
    </message>
    <message>
        <source>An AAVSO file holds one observer&apos;s observations. Observer:</source>
        <translation>AAVSO ファイルには観測者 1 人の観測しか入れられません。観測者:</translation>
    </message>
    <message>
        <source>Period search</source>
        <translation>周期解析</translation>
    </message>
    <message>
        <source>&amp;Period search</source>
        <translation>周期解析(&amp;P)</translation>
    </message>
    <message>
        <source>Ephemeris of %1: T0 = JD %2 (UTC), P = %3 d</source>
        <translation>%1 の変光要素: T0 = JD %2 (UTC)、P = %3 日</translation>
    </message>
    <message>
        <source>&amp;Phase</source>
        <translation>位相(&amp;P)</translation>
    </message>
    <message>
        <source>phase %1   mag %2</source>
        <translation>位相 %1   等級 %2</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>追加(&amp;A)…</translation>
    </message>
    <message>
        <source>Add files to those shown, as one star</source>
        <translation>表示中のファイルにファイルを加え、一つの星として表示する</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>リスト</translation>
    </message>
    <message>
        <source>Open observation files</source>
        <translation>観測ファイルを開く</translation>
    </message>
    <message>
        <source>Add observation files</source>
        <translation>観測ファイルを追加</translation>
    </message>
    <message>
        <source>No observation files to open.</source>
        <translation>開く観測ファイルがありません。</translation>
    </message>
    <message>
        <source>Not opened:
%1</source>
        <translation>開かなかったファイル:
%1</translation>
    </message>
    <message numerus="yes">
        <source>Explore — %1, %n files</source>
        <translation>
            <numerusform>詳細表示 — %1、%n 個のファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 の %2 行目</translation>
    </message>
    <message>
        <source>Line %1
%2%3 %4
%5</source>
        <translation>%1 行目
%2%3 %4
%5</translation>
    </message>
    <message>
        <source>&amp;Error bars</source>
        <translation>誤差棒(&amp;E)</translation>
    </message>
</context>
<context>
    <name>kurlo::TForm3</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>%1 を読み込み中</translation>
    </message>
    <message>
        <source>Decoding %1</source>
        <translation>%1 を読み取り中</translation>
    </message>
    <message>
        <source>Drawing %1</source>
        <translation>%1 を描画中</translation>
    </message>
    <message>
        <source>Listing the lines</source>
        <translation>行を一覧中</translation>
    </message>
    <message>
        <source>Explore…</source>
        <translation>詳細表示…</translation>
    </message>
</context>
<context>
    <name>kurlo::TListsModel</name>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Nights</source>
        <translation>夜数</translation>
    </message>
    <message>
        <source>Observations</source>
        <translation>観測数</translation>
    </message>
    <message>
        <source>Not shown</source>
        <translation>表示しない行</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
</context>
<context>
    <name>kurlo::TListsPanel</name>
    <message>
        <source>&amp;Remove</source>
        <translation>取り除く(&amp;R)</translation>
    </message>
    <message>
        <source>Take the selected file out of the view (the file is left as it is)</source>
        <translation>選んだファイルを表示から外す (ファイルはそのまま)</translation>
    </message>
</context>
<context>
    <name>kurlo::TMinimumPanel</name>
    <message>
        <source>Band</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>T0 JD(UTC)</source>
        <translation>T0 JD(UTC)</translation>
    </message>
    <message>
        <source>T0 HJD(UTC)</source>
        <translation>T0 HJD(UTC)</translation>
    </message>
    <message>
        <source>T0 BJD(TDB)</source>
        <translation>T0 BJD(TDB)</translation>
    </message>
    <message>
        <source>σ (d)</source>
        <translation>σ (日)</translation>
    </message>
    <message>
        <source>σ (s)</source>
        <translation>σ (秒)</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>O−C (d)</source>
        <translation>O−C (日)</translation>
    </message>
    <message>
        <source>O−C (min)</source>
        <translation>O−C (分)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>備考</translation>
    </message>
    <message>
        <source>Choose a range: Tools ▸ Time of minimum, then drag across the eclipse.</source>
        <translation>範囲を選んでください: ツール ▸ 極小時刻 のあと、食をドラッグします。</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Recompute</source>
        <translation>再計算</translation>
    </message>
    <message>
        <source>No band shown has observations in the range.</source>
        <translation>表示中のバンドには、この範囲の観測がありません。</translation>
    </message>
    <message>
        <source>The two methods disagree by more than 3 σ (rows marked).</source>
        <translation>二つの方法の結果が 3σ を超えて食い違っています (印の付いた行)。</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) measured.</source>
        <translation>
            <numerusform>%n 件の極小時刻を求めました。</numerusform>
        </translation>
    </message>
    <message>
        <source>σ classic (s)</source>
        <translation>σ 従来式 (s)</translation>
    </message>
    <message>
        <source>From JD(UTC)</source>
        <translation>始め JD(UTC)</translation>
    </message>
    <message>
        <source>To JD(UTC)</source>
        <translation>終わり JD(UTC)</translation>
    </message>
</context>
<context>
    <name>kurlo::TNotShownModel</name>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Why it is not shown</source>
        <translation>表示しない理由</translation>
    </message>
</context>
<context>
    <name>kurlo::TOMinusCPanel</name>
    <message>
        <source>Model fit</source>
        <translation>モデルの当てはめ</translation>
    </message>
    <message>
        <source>Kwee-van Woerden</source>
        <translation>Kwee-van Woerden 法</translation>
    </message>
    <message>
        <source>The method whose own minima are drawn and fitted</source>
        <translation>自分の極小のうち、描いて当てはめる方法</translation>
    </message>
    <message>
        <source>Linear fit</source>
        <translation>1 次の当てはめ</translation>
    </message>
    <message>
        <source>Quadratic fit</source>
        <translation>2 次の当てはめ</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>取り込む…</translation>
    </message>
    <message>
        <source>Add published minima from a CSV file (time, sigma, type p/s, source)</source>
        <translation>公表された極小を CSV ファイルから加えます (time、sigma、type p/s、source)</translation>
    </message>
    <message>
        <source>Use as ephemeris</source>
        <translation>変光要素にする</translation>
    </message>
    <message>
        <source>Cycle E</source>
        <translation>周期番号 E</translation>
    </message>
    <message>
        <source>O − C (d)</source>
        <translation>O − C (日)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 を読めません: %2</translation>
    </message>
    <message>
        <source>Open a list of the star first: its minima are kept under its name.</source>
        <translation>先にその星のリストを開いてください: 極小は星の名前ごとに記録されます。</translation>
    </message>
    <message>
        <source>Import published minima</source>
        <translation>公表された極小を取り込む</translation>
    </message>
    <message>
        <source>CSV (*.csv);;All files (*)</source>
        <translation>CSV (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The time scale of a column named &quot;time&quot;:</source>
        <translation>「time」という列の時刻系:</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… ほか %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) could not be read and were left out:</source>
        <translation>
            <numerusform>%n 行を読めなかったため除きました:</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a list of a star: the times of minimum measured are kept in its table of minima.</source>
        <translation>星のリストを開いてください: 測った極小時刻はその星の極小の表に記録されます。</translation>
    </message>
    <message>
        <source>Minima kept for %1: %2. Give the star&apos;s ephemeris (Tools ▸ Star…) to draw O − C.</source>
        <translation>%1 の極小の記録: %2 個。O − C を描くには星の変光要素を入力してください (ツール ▸ 星…)。</translation>
    </message>
    <message>
        <source>M0 = %1 %2, P = %3 d</source>
        <translation>M0 = %1 %2、P = %3 日</translation>
    </message>
    <message>
        <source>, Q = %1 d</source>
        <translation>、Q = %1 日</translation>
    </message>
    <message>
        <source> (n = %1, χ² = %2, %3)</source>
        <translation> (n = %1、χ² = %2、%3)</translation>
    </message>
    <message>
        <source>weights 1/σ²</source>
        <translation>重み 1/σ²</translation>
    </message>
    <message>
        <source>equal weights: not every minimum has a σ</source>
        <translation>等しい重み: σ のない極小があります</translation>
    </message>
    <message>
        <source>Minima drawn: %1; a fit needs at least 3 at 2 or more cycles.</source>
        <translation>描いた極小: %1 個。当てはめには 2 つ以上の周期番号にわたる 3 個以上が必要です。</translation>
    </message>
    <message>
        <source>Minima of the table not drawn: %1 (another method, or no time in %2).</source>
        <translation>描いていない表の極小: %1 個 (別の方法、または %2 の時刻がないもの)。</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>主極小</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>副極小</translation>
    </message>
    <message>
        <source>Published primary</source>
        <translation>公表された主極小</translation>
    </message>
    <message>
        <source>Published secondary</source>
        <translation>公表された副極小</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>出所</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>σ (d)</source>
        <translation>σ (日)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種別</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>出典</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>除く</translation>
    </message>
    <message>
        <source>Take the minima selected in the table out of the star&apos;s table of minima</source>
        <translation>表で選んだ極小を星の極小の表から除きます</translation>
    </message>
    <message>
        <source>published</source>
        <translation>公表</translation>
    </message>
    <message>
        <source>own</source>
        <translation>自分</translation>
    </message>
</context>
<context>
    <name>kurlo::TObserversModel</name>
    <message>
        <source>All observers</source>
        <translation>すべての観測者</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>kurlo::TPeriodPanel</name>
    <message>
        <source>Lomb–Scargle</source>
        <translation>Lomb–Scargle 法</translation>
    </message>
    <message>
        <source>Lomb–Scargle, one mean per band</source>
        <translation>Lomb–Scargle 法 (バンドごとの平均)</translation>
    </message>
    <message>
        <source>Phase dispersion</source>
        <translation>位相分散極小法</translation>
    </message>
    <message>
        <source>Frequency axis</source>
        <translation>周波数の軸</translation>
    </message>
    <message>
        <source>Period axis</source>
        <translation>周期の軸</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>解析(&amp;S)</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>順位</translation>
    </message>
    <message>
        <source>Period (d)</source>
        <translation>周期 (日)</translation>
    </message>
    <message>
        <source>Frequency (1/d)</source>
        <translation>周波数 (1/日)</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>パワー</translation>
    </message>
    <message>
        <source>FAP</source>
        <translation>誤検出確率</translation>
    </message>
    <message>
        <source>σ period (d)</source>
        <translation>周期の σ (日)</translation>
    </message>
    <message>
        <source>period in days</source>
        <translation>日数の周期</translation>
    </message>
    <message>
        <source>&amp;Phase plot</source>
        <translation>位相図(&amp;P)</translation>
    </message>
    <message>
        <source>Harmonics: </source>
        <translation>調和項: </translation>
    </message>
    <message>
        <source>&amp;Use as ephemeris</source>
        <translation>変光要素にする(&amp;U)</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>周期:</translation>
    </message>
    <message>
        <source>Epoch T0 (JD)</source>
        <translation>元期 T0 (JD)</translation>
    </message>
    <message>
        <source>Mean (mag)</source>
        <translation>平均 (等級)</translation>
    </message>
    <message>
        <source>Amplitude (mag)</source>
        <translation>振幅 (等級)</translation>
    </message>
    <message>
        <source>Phase of maximum</source>
        <translation>極大の位相</translation>
    </message>
    <message>
        <source>Phase of minimum</source>
        <translation>極小の位相</translation>
    </message>
    <message>
        <source>Residual σ (mag)</source>
        <translation>残差の σ (等級)</translation>
    </message>
    <message>
        <source>Fourier fit</source>
        <translation>フーリエ級数の当てはめ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a period in days above 0.</source>
        <translation>「%1」は 0 より大きい日数の周期ではありません。</translation>
    </message>
    <message>
        <source>%1 observations, %2 frequencies</source>
        <translation>観測 %1 個、周波数 %2 個</translation>
    </message>
    <message>
        <source>θ</source>
        <translation>θ</translation>
    </message>
    <message>
        <source>Fourier fit of %1, %2 harmonics</source>
        <translation>%1 のフーリエ級数 (%2 次) の当てはめ</translation>
    </message>
</context>
<context>
    <name>kurlo::TPictureCommands</name>
    <message>
        <source>Save picture as…</source>
        <translation>名前を付けて画像を保存…</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>画像をコピー</translation>
    </message>
</context>
<context>
    <name>kurlo::TProgressRunner</name>
    <message>
        <source>%1 of %2</source>
        <translation>%2 中 %1</translation>
    </message>
    <message>
        <source>%1 of %2 lines</source>
        <translation>%2 行中 %1 行</translation>
    </message>
    <message>
        <source>%1 of %2 markers</source>
        <translation>%2 個中 %1 個の点</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>kurlo::TSaveDialog</name>
    <message>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>「%1」は既にあります。
置き換えますか？</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
</context>
<context>
    <name>kurlo::TStarDialog</name>
    <message>
        <source>Give both the right ascension and the declination, or neither.</source>
        <translation>赤経と赤緯は両方とも入れるか、両方とも空にしてください。</translation>
    </message>
    <message>
        <source>Give both M0 and P of the ephemeris, or neither.</source>
        <translation>変光要素の元期 M0 と周期 P は両方とも入れるか、両方とも空にしてください。</translation>
    </message>
    <message>
        <source>M0 &quot;%1&quot; is not a Julian date.</source>
        <translation>元期 M0「%1」はユリウス日として読めません。</translation>
    </message>
    <message>
        <source>P &quot;%1&quot; is not a period in days above 0.</source>
        <translation>P「%1」は 0 より大きい日数の周期ではありません。</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>星</translation>
    </message>
    <message>
        <source>Star — %1</source>
        <translation>星 — %1</translation>
    </message>
    <message>
        <source>hh:mm:ss.s or degrees</source>
        <translation>hh:mm:ss.s または度</translation>
    </message>
    <message>
        <source>±dd:mm:ss or degrees</source>
        <translation>±dd:mm:ss または度</translation>
    </message>
    <message>
        <source>a time of minimum as a Julian date (optional)</source>
        <translation>極小時刻のユリウス日 (省略可)</translation>
    </message>
    <message>
        <source>days (optional)</source>
        <translation>日 (省略可)</translation>
    </message>
    <message>
        <source>JD (UTC)</source>
        <translation>JD (UTC)</translation>
    </message>
    <message>
        <source>HJD (UTC)</source>
        <translation>HJD (UTC)</translation>
    </message>
    <message>
        <source>BJD (TDB)</source>
        <translation>BJD (TDB)</translation>
    </message>
    <message>
        <source>Right ascension (J2000):</source>
        <translation>赤経 (J2000):</translation>
    </message>
    <message>
        <source>Declination (J2000):</source>
        <translation>赤緯 (J2000):</translation>
    </message>
    <message>
        <source>Ephemeris M0:</source>
        <translation>変光要素の元期 M0:</translation>
    </message>
    <message>
        <source>Period P:</source>
        <translation>周期 P:</translation>
    </message>
    <message>
        <source>Time scale of M0:</source>
        <translation>M0 の時刻系:</translation>
    </message>
    <message>
        <source>Name in AAVSO reports:</source>
        <translation>AAVSO 報告での星名:</translation>
    </message>
    <message>
        <source>AAVSO observation type:</source>
        <translation>AAVSO 観測の種類:</translation>
    </message>
</context>
<context>
    <name>kurlo::TTimeAxisChoice</name>
    <message>
        <source>Time axis</source>
        <translation>時間軸</translation>
    </message>
    <message>
        <source>UT calendar</source>
        <translation>UT (日付と時刻)</translation>
    </message>
    <message>
        <source>JD (UTC)</source>
        <translation>JD (UTC)</translation>
    </message>
    <message>
        <source>HJD (UTC)</source>
        <translation>HJD (UTC)</translation>
    </message>
    <message>
        <source>BJD (TDB)</source>
        <translation>BJD (TDB)</translation>
    </message>
    <message>
        <source>%1 %2   %3 UT   mag %4</source>
        <translation>%1 %2   %3 UT   等級 %4</translation>
    </message>
</context>
<context>
    <name>kurlo::TimeTicker</name>
    <message>
        <source>UT</source>
        <translation>UT</translation>
    </message>
    <message>
        <source>JD (UTC)</source>
        <translation>JD (UTC)</translation>
    </message>
    <message>
        <source>HJD (UTC)</source>
        <translation>HJD (UTC)</translation>
    </message>
    <message>
        <source>BJD (TDB)</source>
        <translation>BJD (TDB)</translation>
    </message>
    <message>
        <source>%1 − %2</source>
        <translation>%1 − %2</translation>
    </message>
</context>
</TS>
